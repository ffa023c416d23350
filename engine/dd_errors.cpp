/*
 * Gives plain sentences for display-layer result numbers and brings the platform's own surface
 * results into the same numbering. VkDDErrorText reads one constant table from front to back and
 * returns the sentence whose code matches; VkDDResultOf picks a code with a switch and does not
 * touch the table. The two can be chained: every number the switch can return has a row, so the
 * text of a mapped result is never NULL, and that stays true only while both are changed together.
 * Nothing here changes at run time, so no locking or order of calls is needed.
 */
#include "engine/dd_errors.h"

#include <iterator>

namespace {

// One code and its sentence. Both members are compile-time constants, so the table is ready before
// any constructor of a static object runs.
struct DDErrorRow {
  unsigned long code;
  // Points at a string literal, which lives as long as the program; callers may keep the pointer
  // and must not free it.
  const char* text;
};

// Facility 0x876 with the severity bit: the display results proper.
constexpr unsigned long DD(unsigned long n) { return 0x88760000UL | n; }

// The general result codes stand first and are written in full; the rows after them give only the
// low number and let DD() add the rest, so DD(450) is 0x88760000 | 0x1C2 = 0x887601C2. The numbers
// rise from row to row, but the search does not rely on that. A code entered twice would hide its
// second row, and a number above 0xFFFF would run into the bits that DD() sets.
constexpr DDErrorRow kRows[] = {
    {0x0UL, "The request completed successfully."},
    {0x80004001UL, "The requested operation is not implemented by this display layer."},
    {0x80004005UL, "An unspecified failure occurred in the display layer."},
    {0x800401F0UL, "The display layer was used before it was initialized."},
    {0x8007000EUL, "DirectDraw does not have enough memory to perform the operation."},
    {0x80070057UL, "One or more of the arguments passed to the method are incorrect."},
    {DD(5), "This object has already been initialized."},
    {DD(10), "This surface cannot be attached to the requested surface."},
    {DD(20), "This surface cannot be detached from the requested surface."},
    {DD(40), "This support is not available at the moment."},
    {DD(55), "An exception occurred while the requested operation was carried out."},
    {DD(90), "The height of the rectangle is not a multiple of the alignment the device needs."},
    {DD(95), "The request for a primary surface does not match the primary surface that already exists."},
    {DD(100), "One or more of the capability flags given are wrong."},
    {DD(110), "The clip list given is not supported."},
    {DD(120), "The requested display mode is not supported."},
    {DD(130), "The object given is not a valid display-layer object."},
    {DD(145), "The pixel format given is not valid."},
    {DD(150), "The rectangle given is not valid."},
    {DD(160), "One or more surfaces are locked, which prevents the operation."},
    {DD(170), "No 3D hardware or emulation is present."},
    {DD(180), "No alpha-blending hardware is present or available."},
    {DD(205), "No clip list is available."},
    {DD(210), "No colour-conversion hardware is present or available."},
    {DD(212), "The cooperative level has not been set yet."},
    {DD(215), "The surface has no colour key at the moment."},
    {DD(220), "There is no hardware support for a destination colour key."},
    {DD(222), "The current display driver cannot support this display layer."},
    {DD(225), "The operation needs exclusive mode, which the program does not hold."},
    {DD(230), "Flipping visible surfaces is not supported."},
    {DD(240), "No GDI is present."},
    {DD(250), "No mirroring hardware is present or available."},
    {DD(255), "The requested item was not found."},
    {DD(260), "No overlay hardware is present or available."},
    {DD(280), "No suitable raster-operation hardware is present or available."},
    {DD(290), "No rotation hardware is present or available."},
    {DD(310), "There is no hardware support for stretching."},
    {DD(316), "The operation needs a surface with a 4-bit palette, and this surface has none."},
    {DD(317), "The operation needs a surface with a 4-bit palette index, and this surface has none."},
    {DD(320), "The operation needs a surface with an 8-bit palette, and this surface has none."},
    {DD(330), "No texture-mapping hardware is present or available."},
    {DD(335), "There is no hardware support for operations timed to the vertical blank."},
    {DD(340), "There is no hardware support for depth buffers."},
    {DD(350), "The hardware cannot order overlay surfaces in depth."},
    {DD(360), "The hardware this operation needs has already been given out."},
    {DD(380), "There is not enough display memory for the operation."},
    {DD(382), "The hardware does not support clipped overlays."},
    {DD(384), "Only one colour key can be active on an overlay."},
    {DD(387), "The palette is locked by another thread."},
    {DD(400), "The operation needs a source colour key, and none was set."},
    {DD(410), "The surface is already attached to that surface."},
    {DD(420), "The surface already depends on that surface."},
    {DD(430), "The surface is locked by another thread."},
    {DD(435), "The primary surface cannot be locked without access to display memory."},
    {DD(440), "The surface is covered, so access to it is refused."},
    {DD(450),
     "Access to the surface is refused because the surface memory is gone. The DirectDrawSurface object representing "
     "this surface should have the IDirectDrawSurface3::Restore method called on it."},
    {DD(460), "The requested surface is not attached."},
    {DD(470), "The requested height is too large."},
    {DD(480), "The requested size is too large, although its height and width each are acceptable."},
    {DD(490), "The requested width is too large."},
    {DD(510), "The requested pixel layout code is not supported."},
    {DD(520), "The channel masks of the requested pixel format are not supported."},
    {DD(537), "A vertical blank is in progress."},
    {DD(540), "The previous blit operation that is transferring information to or from this surface is incomplete."},
    {DD(560), "The rectangle is not aligned horizontally on a boundary the device needs."},
    {DD(561), "The identifier given is not that of a display driver."},
    {DD(562), "A display object for this driver already exists in this process."},
    {DD(563), "The driver has no hardware support, so a hardware-only display object cannot be made."},
    {DD(564), "This process has already made a primary surface."},
    {DD(565), "Software emulation is not available."},
    {DD(566), "The buffer given for the clip list is too small."},
    {DD(567), "A clip list cannot be set on a clipper that follows a window."},
    {DD(568), "No clipper is attached to the surface."},
    {DD(569), "Clipping needs a window, and none was set."},
    {DD(570), "The cooperative window's procedure was replaced, so its state cannot be restored."},
    {DD(571), "The cooperative window is already set and cannot change while surfaces or palettes exist."},
    {DD(572), "No palette is attached to this surface."},
    {DD(573), "There is no hardware support for 16- or 256-colour palettes."},
    {DD(574), "A fast blit cannot clip, and a clipper is attached to the source surface."},
    {DD(575), "No blitter hardware is present."},
    {DD(576), "No raster-operation hardware is available."},
    {DD(577), "The position of a hidden overlay was asked for."},
    {DD(578), "The position of an overlay was asked for before its destination was set."},
    {DD(579), "The overlay's position on its destination is no longer valid."},
    {DD(580), "An overlay operation was asked of a surface that is not an overlay."},
    {DD(581), "An attempt was made to set the cooperative level when it was already set to exclusive."},
    {DD(582), "The surface cannot be flipped."},
    {DD(583), "Primary surfaces and surfaces made implicitly cannot be duplicated."},
    {DD(584), "The surface was unlocked without being locked."},
    {DD(585), "No more device contexts can be made."},
    {DD(586), "This surface has no device context."},
    {DD(587), "The surface was made in another display mode and cannot be restored in this one."},
    {DD(588), "The surface was made implicitly and cannot be restored."},
    {DD(589), "The surface does not use a palette."},
    {DD(590), "The display is in a mode that is not supported."},
    {DD(591), "No texture hardware able to use mipmaps is present or available."},
    {DD(592), "The surface is of the wrong type for this operation."},
    {DD(600), "The device does not support optimised surfaces."},
    {DD(601), "The optimised surface has not been given any memory yet."},
    {DD(620), "A device context for this surface already exists."},
    {DD(630), "The device has no memory outside local display memory."},
    {DD(640), "The surface memory could not be locked in place."},
    {DD(660), "The surface memory could not be released from its locked place."},
    {DD(680), "The surface memory was released without being locked in place."},
    {DD(690), "There is more data than the buffer given can hold."},
    {DD(695), "The video port is not active."},
    {DD(699), "The surface does not belong to this device."},
};

}  // namespace

// Returns a pointer to the constant text, not a copy. Success is a code like the others: 0 yields
// the first row's sentence rather than NULL.
const char* VkDDErrorText(long hr) {
  // A failure code is negative in a 32-bit long, and where long has 64 bits its sign may fill the
  // upper half. The mask drops that half: 0xFFFFFFFF887601C2 and 0x887601C2 both become 0x887601C2
  // and find the same row.
  const unsigned long code = static_cast<unsigned long>(hr) & 0xFFFFFFFFUL;
  for (const DDErrorRow& row : kRows)
    if (row.code == code) return row.text;
  // Callers have to test for this before they hand the result to a %s format.
  return nullptr;
}

// Counted by the compiler from the array, so a new row is included without a second number to keep
// in step. The success row is counted too.
int VkDDErrorCount() { return static_cast<int>(std::size(kRows)); }

long VkDDResultOf(plat::Result r) {
  using plat::Result;
  // There is no default label, so a compiler that warns about unhandled enumerators can point here
  // when plat::Result grows. Until a case is added, a new value leaves the switch and comes out as
  // the unspecified failure.
  switch (r) {
    case Result::Ok: return 0;
    // The cast keeps the bits but not always the sign: 0x887601C2 is negative in a 32-bit long and
    // positive in a 64-bit one. Compare with 0 to tell success from failure, and do not test for
    // less than 0.
    case Result::SurfaceLost: return static_cast<long>(DD(450));
    case Result::StillDrawing: return static_cast<long>(DD(540));
    // Uses the row that names another thread as the holder of the lock, 430, not the broader 160.
    case Result::SurfaceBusy: return static_cast<long>(DD(430));
    case Result::InvalidRect: return static_cast<long>(DD(150));
    case Result::InvalidObject: return static_cast<long>(DD(130));
    // This code and the out-of-memory one belong to the general codes at the head of the table, so
    // DD() cannot build them and they are given in full.
    case Result::InvalidParams: return static_cast<long>(0x80070057UL);
    case Result::ExclusiveModeAlreadySet: return static_cast<long>(DD(581));
    case Result::OutOfMemory: return static_cast<long>(0x8007000EUL);
    case Result::NotLocked: return static_cast<long>(DD(584));
    case Result::Unsupported: return static_cast<long>(DD(120));
    case Result::NoClipList: return static_cast<long>(DD(205));
    // Shares the return below with values that have no case.
    case Result::Generic: break;
  }
  return static_cast<long>(0x80004005UL);
}
