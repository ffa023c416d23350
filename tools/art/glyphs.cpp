/*
 * Draws text on a cairo context with DejaVu faces read through FreeType. The first use of a face
 * loads its file and wraps it for cairo, and a shared cache returns the same object afterwards.
 * UseFace has to come before the drawing functions on a context, because they work with the face
 * and size the context holds at that moment. A font file that cannot be loaded ends the process
 * with a message.
 */
#include "tools/art/glyphs.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>

namespace art {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

const char* FileOf(Face f) {
  switch (f) {
    case Face::Sans: return "DejaVuSans.ttf";
    case Face::SansBold: return "DejaVuSans-Bold.ttf";
    case Face::SansCondensedBold: return "DejaVuSansCondensed-Bold.ttf";
    case Face::MonoBold: return "DejaVuSansMono-Bold.ttf";
    case Face::SerifBold: return "DejaVuSerif-Bold.ttf";
  }
  // Reached only by a value outside the enum, since the switch returns for each named face.
  return "DejaVuSans.ttf";
}

// The library and faces live for the whole run of the tool.
class Faces {
public:
  static Faces& Get() {
    static Faces f;
    return f;
  }
  cairo_font_face_t* Of(Face f) {
    auto it = faces_.find(f);
    if (it != faces_.end()) return it->second;
    FT_Face ft = nullptr;
    std::string path = std::string(kFontDir) + FileOf(f);
    if (FT_New_Face(library_, path.c_str(), 0, &ft) != 0) {
      std::fprintf(stderr, "cannot load the font %s (install fonts-dejavu-core)\n", path.c_str());
      std::exit(1);
    }
    // cairo does not take ownership of the FT_Face, which must outlive the wrapper. Neither is
    // released here, so cached pointers stay valid.
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, 0);
    faces_[f] = cf;
    return cf;
  }

private:
  Faces() { FT_Init_FreeType(&library_); }
  FT_Library library_ = nullptr;
  std::map<Face, cairo_font_face_t*> faces_;
};

}  // namespace

void UseFace(cairo_t* cr, Face face, double pixelSize) {
  cairo_set_font_face(cr, Faces::Get().Of(face));
  cairo_set_font_size(cr, pixelSize);
}

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, Rgb colour, double outline) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // For ink 20 wide with a bearing of 2, centred on 50, x becomes 38 and the ink runs from 40 to
  // 60.
  double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    SetColour(cr, Hex(0x101010));
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, colour);
  cairo_fill(cr);
}

void TextAt(cairo_t* cr, const std::string& text, double x, double y, Rgb colour) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  SetColour(cr, colour);
  cairo_show_text(cr, text.c_str());
}

}  // namespace art
