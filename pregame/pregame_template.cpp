/*
 * Builds the settings dialog from one constant table in which each row pairs a page with a
 * complete control description. PregameTemplate copies the control half of the rows into a dialog
 * template, while PregameControls hands out the same rows with their pages, so both follow one
 * order. The rows are all WS_VISIBLE whatever their page, so the page value is what tells a page's
 * controls from the rest. Rows that show a picture end in its id, and RegisterPregameBitmaps
 * supplies a picture for each of those ids. Both tables are constant; the one piece of changing
 * state is the flag that limits the registration to a single run.
 */
#include "pregame/pregame_template.h"

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"
#include "pregame/pregame_pictures.h"

namespace {

using P = PregamePage;

// Rectangles in dialog units.
const PregameControl kControls[] = {
    {P::All, {kButtonClass, "Start", 1001, 117, 384, 67, 15, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0}},
    {P::All, {kButtonClass, "Exit", 1002, 291, 384, 68, 15, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0}},
    {P::All, {kButtonClass, "", 1061, 367, 153, 11, 9, WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, 0, 111}},
    {P::All, {kButtonClass, "", 1062, 367, 163, 11, 9, WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, 0, 112}},
    {P::Main, {kStaticClass, "", 1069, 121, 175, 235, 206, WS_VISIBLE | SS_BITMAP, 0, 113}},
    {P::Video,
     {kButtonClass, "Edgeguess Antialiasing", 1007, 251, 215, 88, 8, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Video, {kButtonClass, "&Gamma Correction", 1016, 242, 170, 116, 22, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kButtonClass, "&Image Resize Options", 1017, 242, 193, 116, 33, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kButtonClass, "&Refresh Frequency", 1018, 238, 330, 116, 31, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kButtonClass, "&Display Adapter", 1019, 121, 288, 115, 31, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kButtonClass, "&Display Mode", 1020, 238, 288, 115, 42, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kStaticClass, "Less", 1021, 246, 301, 18, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Video, {kButtonClass, "&Full Screen", 1027, 124, 280, 49, 8, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Video,
     {kComboBoxClass, "", 1034, 127, 299, 103, 83, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Video,
     {kComboBoxClass, "", 1036, 243, 340, 105, 66, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Video,
     {kComboBoxClass, "", 1037, 128, 330, 104, 75, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Video,
     {kComboBoxClass, "", 1038, 247, 236, 105, 59, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Video,
     {kComboBoxClass, "", 1039, 275, 202, 77, 69, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Video, {kButtonClass, "&Color Palette", 1040, 121, 319, 116, 42, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kStaticClass, "", 1041, 128, 345, 103, 9, WS_VISIBLE | SS_BITMAP, 0, 104}},
    {P::Video, {kStaticClass, "More", 1042, 330, 301, 18, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Video, {kStaticClass, "1600 by 1284 pixels", 1043, 251, 317, 88, 8, WS_VISIBLE | SS_CENTER, 0, 0}},
    {P::Video,
     {kComboBoxClass, "", 1044, 246, 265, 105, 59, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Video,
     {kButtonClass, "&List All Modes ...", 1045, 121, 364, 68, 13, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0}},
    {P::Video, {kButtonClass, "T&est", 1046, 192, 364, 68, 13, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0}},
    {P::Video, {kStaticClass, "100%", 1048, 333, 178, 24, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Video, {kStaticClass, "", 1052, 129, 185, 101, 68, WS_VISIBLE | SS_WHITEFRAME, 0, 0}},
    {P::Video, {kButtonClass, "&Render Sizing Options", 1064, 242, 227, 116, 27, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kStaticClass, "", 1065, 118, 174, 123, 104, WS_VISIBLE | SS_BITMAP, 0, 102}},
    {P::Video, {kStaticClass, "Filtering:", 1066, 248, 202, 26, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Video, {kButtonClass, "", 1067, 117, 282, 241, 99, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Video, {kButtonClass, "&Dithering Level", 1068, 242, 255, 116, 27, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio, {kButtonClass, "Sound Effects", 1098, 122, 320, 116, 56, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio,
     {kButtonClass, "Disable Sound Effects", 1099, 130, 331, 86, 9, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Audio, {kButtonClass, "Balance", 1114, 119, 284, 237, 26, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio,
     {kButtonClass, "Reverse Stereo", 1115, 281, 294, 62, 10, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Audio, {kButtonClass, "Volume Level", 1116, 127, 343, 105, 28, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio, {kButtonClass, "Volume Level", 1117, 245, 343, 104, 28, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio, {kButtonClass, "Music", 1118, 240, 320, 114, 56, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio, {kButtonClass, "Disable Music", 1119, 248, 331, 86, 9, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Audio, {kButtonClass, "Sound Rendering Device", 1120, 119, 257, 150, 26, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio,
     {kComboBoxClass, "", 1121, 125, 267, 137, 88, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Audio, {kButtonClass, "Sound Channels", 1122, 271, 257, 86, 26, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Audio,
     {kComboBoxClass, "", 1123, 276, 267, 76, 88, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 0}},
    {P::Audio, {kStaticClass, "Left", 1124, 123, 296, 19, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Audio, {kStaticClass, "Right", 1125, 245, 296, 18, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Audio, {kStaticClass, "", 1127, 117, 174, 243, 67, WS_VISIBLE | SS_BITMAP, 0, 118}},
    {P::Audio, {kStaticClass, "Min", 1129, 132, 355, 14, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Audio, {kStaticClass, "Max", 1130, 213, 355, 14, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Audio, {kStaticClass, "Min", 1131, 250, 355, 12, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Audio, {kStaticClass, "Max", 1132, 330, 355, 14, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kStaticClass, "Move Up", 1070, 129, 183, 30, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1071, 190, 181, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Move Down", 1072, 129, 196, 40, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1073, 190, 195, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Move Left", 1074, 129, 210, 33, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1075, 190, 209, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Move Right", 1076, 129, 224, 38, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1077, 190, 223, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Equipment", 1078, 129, 238, 34, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1079, 190, 237, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Next Weapon", 1080, 129, 251, 45, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1081, 190, 251, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Previous Weapon", 1082, 129, 266, 58, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1083, 190, 265, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Talk", 1100, 251, 182, 15, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1101, 297, 181, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Taunt 1", 1102, 251, 195, 26, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1103, 297, 195, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Taunt 2", 1104, 251, 210, 26, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1105, 297, 209, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Taunt 3", 1106, 251, 224, 26, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1107, 297, 222, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "Taunt 4", 1108, 251, 238, 26, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1109, 297, 237, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "View Scores", 1110, 251, 251, 40, 8, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kEditClass, "", 1111, 297, 251, 48, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 0, 0}},
    {P::Controls, {kButtonClass, "Keyboard", 1085, 117, 170, 241, 128, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Controls, {kButtonClass, "Mouse", 1086, 117, 298, 241, 40, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Controls, {kButtonClass, "Mouse Sensitivity", 1087, 209, 304, 144, 31, WS_VISIBLE | BS_GROUPBOX, 0, 0}},
    {P::Controls, {kStaticClass, "Slow", 1089, 216, 317, 26, 9, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls, {kStaticClass, "Fast", 1090, 329, 317, 19, 9, WS_VISIBLE | SS_LEFT, 0, 0}},
    {P::Controls,
     {kButtonClass, "Use Direct Input", 1091, 126, 321, 75, 11, WS_VISIBLE | BS_CHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Controls,
     {kButtonClass, "Use Standard Input", 1092, 126, 310, 75, 11, WS_VISIBLE | BS_CHECKBOX | WS_TABSTOP, 0, 0}},
    {P::Controls, {kStaticClass, "", 1093, 117, 339, 243, 42, WS_VISIBLE | SS_BITMAP, 0, 114}},
    {P::Controls,
     {kButtonClass, "Set Default 1", 1094, 138, 281, 80, 12, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0}},
    {P::Controls,
     {kButtonClass, "Set Default 2", 1095, 259, 281, 80, 12, WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 0, 0}},
};

// A picture's size is in pixels, whereas the control rows measure in dialog units. With 8 point MS
// Sans Serif, whose base units are commonly 6 by 13 pixels, one unit is 6/4 pixel wide and 13/8
// pixel high. Control 1065, at 123 by 104 units, thus covers about 184 by 169 pixels, the size
// given for picture 102. Resizing a picture's control therefore calls for new numbers in kPictures
// too.
struct Picture {
  // The id matches the last field of a control row, such as 113 for control 1069. An id used there
  // without an entry in kPictures would not be registered by RegisterPregameBitmaps. The entries
  // are filled by position, so the order of these three fields must stay as it is.
  int id, width, height;
};

// The program's own pictures, at their sizes.
constexpr Picture kPictures[] = {
    {102, 184, 169}, {104, 155, 15}, {111, 13, 11}, {112, 13, 11}, {113, 350, 335}, {114, 360, 67}, {118, 363, 108},
};

}  // namespace

// Gives a view of the table, not a copy: kControls has static storage, so the span stays valid for
// the whole run. Element i describes the same control as entry i of the controls in
// PregameTemplate's result, because that function adds the rows in table order.
std::span<const PregameControl> PregameControls() { return kControls; }

// Assembles a new template on each call from the frame values below and the whole table, so a
// single dialog holds the controls of every page at once. The page is not carried over into the
// template; code that shows or hides controls by page has to take it from PregameControls.
plat::DialogTemplate PregameTemplate() {
  plat::DialogTemplate t;
  // DS_SETFONT is what makes the face name and point size below count; without it a dialog falls
  // back to the system font. DS_CENTER places the window, which is why no position is set here.
  // WS_POPUP comes without a caption or border style, so the window has no frame of its own.
  t.style = WS_POPUP | DS_CENTER | DS_SETFOREGROUND | DS_SETFONT;
  // Width and height are in dialog units, like the table, and have to enclose its rows. The bitmap
  // buttons 1061 and 1062 reach furthest right, to 367 + 11 = 378, and the Start and Exit buttons
  // end at 384 + 15 = 399. Some combo boxes reach lower, to 340 + 66 = 406 for 1036, but a combo
  // box's height includes its dropped list. At 6 by 13 base units the dialog comes to about 591 by
  // 680 pixels.
  t.cx = 394;
  t.cy = 419;
  // Face and size are part of the layout, since dialog units are derived from the font. Another
  // font would scale all the rectangles while the pictures kept their pixel sizes and stopped
  // fitting their controls.
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  // Template order is creation order in a Win32 dialog, and it sets the Tab order among the
  // WS_TABSTOP rows. On the Controls page, Tab runs down the left column of edit boxes, 1071 to
  // 1083, before it enters the right one at 1101. Moving a row changes keyboard navigation even if
  // its rectangle stays the same.
  for (const auto& c : kControls) t.controls.push_back(c.control);
  return t;
}

// Does its work on the first call and returns at once on later ones, so a caller need not know
// whether the pictures are already there. The flag is a plain bool without a lock, so the calls
// have to come from one thread.
void RegisterPregameBitmaps() {
  static bool registered = false;
  if (registered) return;
  // Set before the loop, so a nested call made while the pictures are being drawn returns instead
  // of starting over.
  registered = true;
  // Drawing and registration get the same id, width and height, so the size a picture is drawn for
  // and the size it is registered with cannot drift apart: 104 is 155 by 15 in both.
  for (const auto& p : kPictures)
    plat::RegisterBitmapResource(p.id, p.width, p.height, DrawPregamePicture(p.id, p.width, p.height));
}
