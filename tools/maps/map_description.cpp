/*
 * ParseDescription reads "key: value" lines until "grid:" and from there on takes each line as a
 * row of cells. Parser hands each header line to the handler for its key, which writes straight
 * into the Description. A problem is recorded with its line and column and reading goes on, so
 * several mistakes show up in one run. The handlers check the form of single values; rules such as
 * minimum against maximum players are left to the compiler.
 */
#include "tools/maps/map_description.h"

#include <sstream>

namespace maps {
namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// stoll throws when there are no digits or the number is too large, and the catch turns that into
// false. It also stops quietly at the first odd character, so comparing used with the length is
// what refuses "12x".
bool ToInt(const std::string& s, long long* v) {
  try {
    size_t used = 0;
    *v = std::stoll(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ToFloat(const std::string& s, float* v) {
  try {
    size_t used = 0;
    *v = std::stof(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// Splits at the first separator only: "64x32x2" gives "64" and "32x2", and the second part then
// fails as a number.
bool Pair(const std::string& s, char sep, std::string* a, std::string* b) {
  size_t p = s.find(sep);
  if (p == std::string::npos) return false;
  *a = s.substr(0, p);
  *b = s.substr(p + 1);
  return true;
}

class Parser {
public:
  Parser(Description* d, std::vector<Problem>* problems) : d_(d), problems_(problems) {}

  void Header(const std::string& key, const std::string& value, int line, int valueColumn) {
    // Set before any handler runs, because Fail reports at this position. A mistake in a later
    // word is therefore still shown at the start of the value.
    line_ = line;
    column_ = valueColumn;
    auto w = Words(value);
    // A repeated name, file or sectors line replaces the earlier one, while texture and layer
    // lines add an entry each and games only ever switches flags on.
    if (key == "name")
      d_->name = value;
    else if (key == "file")
      d_->fileName = value;
    else if (key == "format")
      Format(value);
    else if (key == "players")
      Players(w);
    else if (key == "games")
      Games(w);
    else if (key == "list-flag")
      d_->listFlag = static_cast<uint32_t>(Int(value, 0, 0xffffffffLL));
    else if (key == "sectors")
      Sectors(w);
    else if (key == "texture")
      Texture(w);
    else if (key == "layer")
      Layer(w);
    else
      Fail("unknown header line \"" + key + "\"");
  }

private:
  void Fail(const std::string& message) { problems_->push_back({line_, column_, message}); }

  // Returns a number even after reporting a problem, so the handlers can carry on; the recorded
  // problem keeps CompileText from compiling the result.
  long long Int(const std::string& s, long long lo, long long hi) {
    long long v = 0;
    if (!ToInt(s, &v))
      Fail("\"" + s + "\" is not a whole number");
    else if (v < lo || v > hi)
      Fail(s + " is outside " + std::to_string(lo) + "-" + std::to_string(hi));
    return v;
  }

  void Format(const std::string& v) {
    if (v == "text")
      d_->textMap = true;
    else if (v != "binary")
      Fail("format must be \"binary\" or \"text\"");
  }

  void Players(const std::vector<std::string>& w) {
    if (w.size() != 2) return Fail("players needs a minimum and a maximum");
    // This range only keeps the number small enough for a byte; the limit of 16 players is checked
    // by the compiler.
    d_->minPlayers = static_cast<int>(Int(w[0], 0, 255));
    d_->maxPlayers = static_cast<int>(Int(w[1], 0, 255));
  }

  void Games(const std::vector<std::string>& w) {
    for (const auto& g : w) {
      if (g == "deathmatch")
        d_->deathmatch = true;
      else if (g == "lms")
        d_->lastManStanding = true;
      else if (g == "cto")
        d_->captureTheOrb = true;
      else
        Fail("unknown game type \"" + g + "\" (deathmatch, lms, cto)");
    }
  }

  void Sectors(const std::vector<std::string>& w) {
    // Stored before the word count is tested, so even a malformed line becomes the place where
    // problems of the whole map are reported.
    d_->headerLine = line_;
    if (w.size() != 2) return Fail("sectors needs a count across and a count down");
    // Deliberately wider than the real limit: 0 or 11 passes here, and the compiler then reports
    // the 1-10 rule.
    d_->sectorsAcross = static_cast<int>(Int(w[0], -1000, 1000));
    d_->sectorsDown = static_cast<int>(Int(w[1], -1000, 1000));
  }

  void Texture(const std::vector<std::string>& w) {
    if (w.size() != 2) return Fail("texture needs a file name and a group id");
    d_->textures.push_back({w[0], static_cast<int32_t>(Int(w[1], INT32_MIN, INT32_MAX)), line_});
  }

  void Layer(const std::vector<std::string>& w) {
    if (w.empty()) return Fail("layer needs a role (background, main, detail)");
    LayerSpec l;
    l.line = line_;
    if (w[0] == "background")
      l.role = LayerRole::Background;
    else if (w[0] == "main")
      l.role = LayerRole::Main;
    else if (w[0] == "detail")
      l.role = LayerRole::Detail;
    else
      return Fail("unknown layer role \"" + w[0] + "\"");
    // A bad option is reported, but the remaining options are still read and the layer is still
    // added. Only a missing or unknown role drops the layer.
    for (size_t i = 1; i < w.size(); ++i) LayerOption(w[i], &l);
    d_->layers.push_back(l);
  }

  void LayerOption(const std::string& opt, LayerSpec* l) {
    std::string key, value, a, b;
    if (!Pair(opt, '=', &key, &value)) return Fail("layer option \"" + opt + "\" needs key=value");
    if (key == "group") {
      l->group = static_cast<int32_t>(Int(value, INT32_MIN, INT32_MAX));
    } else if (key == "tile" || key == "size") {
      if (!Pair(value, 'x', &a, &b)) return Fail(key + " needs WxH");
      int wv = static_cast<int>(Int(a, 1, 100000)), hv = static_cast<int>(Int(b, 1, 100000));
      if (key == "tile")
        l->tileWidth = wv, l->tileHeight = hv;
      else
        l->width = wv, l->height = hv;
    } else if (key == "drift" || key == "camera") {
      // Parsed into locals first, so a value such as "0.5,abc" leaves the layer's numbers
      // unchanged.
      float x = 0, y = 0;
      if (!Pair(value, ',', &a, &b) || !ToFloat(a, &x) || !ToFloat(b, &y)) return Fail(key + " needs x,y");
      if (key == "drift")
        l->driftX = x, l->driftY = y;
      else
        l->cameraX = x, l->cameraY = y;
    } else if (key == "wrap") {
      l->wrap = static_cast<int>(Int(value, 0, 1));
    } else {
      Fail("unknown layer option \"" + key + "\"");
    }
  }

  Description* d_;
  std::vector<Problem>* problems_;
  int line_ = 0, column_ = 0;
};

}  // namespace

Description ParseDescription(const std::string& text, std::vector<Problem>* problems) {
  Description d;
  Parser parser(&d, problems);
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  bool inGrid = false;
  while (std::getline(in, raw)) {
    ++line;
    // getline leaves the carriage return of a CRLF line, which would otherwise count as one more,
    // unknown cell in a grid row.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Must come before the trimming and the comment test: inside the grid a space is a void cell
    // and '#' is a wall.
    if (inGrid) {
      d.rows.push_back(raw);
      continue;
    }
    std::string t = Trim(raw);
    if (t.empty() || t[0] == '#') continue;
    if (t == "grid:") {
      inGrid = true;
      // The first row is on the next line, so row i of the grid is found at line gridLine + i.
      d.gridLine = line + 1;
      continue;
    }
    // Searched in the raw line, not the trimmed one, so that columns count from the true start of
    // the line.
    size_t colon = raw.find(':');
    if (colon == std::string::npos) {
      problems->push_back({line, 1, "expected \"key: value\" or \"grid:\""});
      continue;
    }
    size_t valueStart = raw.find_first_not_of(" \t", colon + 1);
    // Columns start at 1. For "name: Pit" the value is at index 6, so column 7; for a bare "name:"
    // it is column 6, just after the colon.
    int valueColumn = static_cast<int>(valueStart == std::string::npos ? colon + 2 : valueStart + 1);
    parser.Header(Trim(raw.substr(0, colon)), Trim(raw.substr(colon + 1)), line, valueColumn);
  }
  if (!inGrid) problems->push_back({line, 1, "the description has no \"grid:\" section"});
  while (!d.rows.empty() && Trim(d.rows.back()).empty()) d.rows.pop_back();
  if (d.headerLine == 0) d.headerLine = 1;
  return d;
}

}  // namespace maps
