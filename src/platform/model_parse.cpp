/*
 * Turns the bytes of a text model file into materials and triangles, or refuses the whole file
 * with the line number of the first problem. Lines hands out one line at a time, Tokenise cuts
 * each line into tokens, and Parser walks the chunks in order: it requires two fixed header lines,
 * reads Material and Object chunks, skips unknown chunks to their matching brace, and stops at
 * Eof. Every refusal is a thrown Refused, caught only in ParseModel, which then clears the output.
 * The object, vertex and triangle counters live in Parser, so their limits hold for the whole file
 * and not per object.
 */
#include "platform/model_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// Thrown from any depth of the parse. The reason is a string literal, so it stays valid after the
// stack unwinds.
struct Refused {
  int line;
  const char* reason;
};

// One line cut into tokens: words, numbers, quoted names (without their quotes), '{', '}', and
// attribute groups written name(args...).
struct Token {
  // Every text is a view into the input bytes, so a token is only valid while those bytes live.
  // Anything kept, such as a texture name, is copied into a std::string.
  enum Kind { Word, Quoted, Open, Close, Group } kind = Word;
  std::string_view text;   // the word, the name, or the group's name
  std::string_view inner;  // a group's arguments
};

class Lines {
 public:
  Lines(const uint8_t* bytes, size_t size) : data_(reinterpret_cast<const char*>(bytes), size) {}
  // A last line with no newline is still returned. For "a\n" (size 2), the first call gives "a"
  // and sets pos_ to 2, and the next call returns false, so no empty line is invented.
  bool Next(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    size_t end = data_.find('\n', pos_);
    if (end == std::string_view::npos) end = data_.size();
    line = data_.substr(pos_, end - pos_);
    // Strips a CR so that files with CRLF endings still match the exact header strings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    return true;
  }
  int Number() const { return number_; }
  // Count uses this as an upper bound. Each counted entry needs at least one byte, so a count
  // larger than this can never be met.
  size_t BytesLeft() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }

 private:
  std::string_view data_;
  size_t pos_ = 0;
  int number_ = 0;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Throws on an unclosed quote or parenthesis. The word scan stops at '(', so a line such as "(1
// 2)" yields an empty word and is refused as an unexpected character.
std::vector<Token> Tokenise(std::string_view s, int line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    if (IsSpace(s[i])) {
      ++i;
      continue;
    }
    Token t;
    if (s[i] == '{' || s[i] == '}') {
      t.kind = s[i] == '{' ? Token::Open : Token::Close;
      t.text = s.substr(i, 1);
      ++i;
    } else if (s[i] == '"') {
      // Quotes have no escapes: a name runs to the next '"'.
      const size_t end = s.find('"', i + 1);
      if (end == std::string_view::npos) throw Refused{line, "a quoted name is not closed"};
      t.kind = Token::Quoted;
      t.text = s.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      size_t j = i;
      while (j < s.size() && !IsSpace(s[j]) && s[j] != '(' && s[j] != '{' && s[j] != '}' && s[j] != '"') ++j;
      t.text = s.substr(i, j - i);
      // A group needs its '(' right after the name. "col (1 1 1 1)" splits into the word col
      // followed by a bare '(', which is refused.
      if (j < s.size() && s[j] == '(') {
        // name(args): the arguments run to the closing parenthesis; a quoted one may hold anything.
        size_t k = j + 1;
        bool quoted = false;
        // A ')' inside quotes does not end the group, so tex("a)b.png") keeps its whole name,
        // quotes included.
        while (k < s.size() && (quoted || s[k] != ')')) {
          if (s[k] == '"') quoted = !quoted;
          ++k;
        }
        if (k >= s.size()) throw Refused{line, "an attribute's parenthesis is not closed"};
        t.kind = Token::Group;
        t.inner = s.substr(j + 1, k - j - 1);
        j = k + 1;
      } else if (j == i) {
        throw Refused{line, "an unexpected character"};
      }
      i = j;
    }
    out.push_back(t);
  }
  return out;
}

// std::from_chars rejects a leading '+', so it is skipped here. The whole text must be consumed,
// so "1.5x" is refused. Values out of float range, "nan" and "inf" are refused as well.
float Number(std::string_view text, int line) {
  float value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || !std::isfinite(value)) throw Refused{line, "a number does not parse"};
  return value;
}

// No '+' is skipped here, so "+3" is refused as an integer although it parses as a Number.
long Integer(std::string_view text, int line) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) throw Refused{line, "a number does not parse"};
  return value;
}

// Space-separated floats. An empty argument list gives an empty vector, and the caller's size
// checks deal with that.
std::vector<float> Numbers(std::string_view s, int line) {
  std::vector<float> out;
  size_t i = 0;
  while (i < s.size()) {
    if (IsSpace(s[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && !IsSpace(s[j])) ++j;
    out.push_back(Number(s.substr(i, j - i), line));
    i = j;
  }
  return out;
}

// A count before its '{': within the limit and no more entries than lines could be left.
long Count(const Token& t, long limit, const Lines& lines, int line) {
  const long n = Integer(t.text, line);
  if (n < 0 || n > limit) throw Refused{line, "a count passes the limit"};
  if (static_cast<size_t>(n) > lines.BytesLeft()) throw Refused{line, "a count is larger than the file"};
  return n;
}

class Parser {
 public:
  Parser(const uint8_t* bytes, size_t size, ModelData& out) : lines_(bytes, size), out_(out) {}

  void Run() {
    std::string_view line;
    // Both header lines must match exactly, apart from a stripped CR.
    if (!lines_.Next(line) || line != "Metasequoia Document") throw Refused{1, "not a Metasequoia text document"};
    if (!lines_.Next(line) || (line != "Format Text Ver 1.0" && line != "Format Text Ver 1.1"))
      throw Refused{2, "not the text format version 1.0 or 1.1"};
    while (lines_.Next(line)) {
      const std::vector<Token> t = Tokenise(line, lines_.Number());
      if (t.empty()) continue;
      // Eof must stand alone. Only blank lines may follow it, and those are still tokenised, so a
      // stray quote after Eof is refused too.
      if (t[0].kind == Token::Word && t[0].text == "Eof") {
        if (t.size() != 1) throw Refused{lines_.Number(), "text after Eof"};
        while (lines_.Next(line))
          if (!Tokenise(line, lines_.Number()).empty()) throw Refused{lines_.Number(), "text after Eof"};
        Finish();
        return;
      }
      // The material count token may be of any kind; Count parses its text as an integer.
      if (t[0].kind == Token::Word && t[0].text == "Material" && t.size() == 3 && t[2].kind == Token::Open) {
        ReadMaterials(t[1]);
      } else if (t[0].kind == Token::Word && t[0].text == "Object" && t.size() == 3 && t[1].kind == Token::Quoted &&
                 t[2].kind == Token::Open) {
        ReadObject();
      } else {
        SkipLine(t, 0);
      }
    }
    // Reached when the lines run out before an Eof line.
    throw Refused{lines_.Number(), "Eof is missing: the file is cut short"};
  }

 private:
  // A line that is not understood: a chunk opened on it is skipped to its matching brace.
  void SkipLine(const std::vector<Token>& t, int depth) {
    // Net brace count on the line. At the top level, "Scene {" opens 1 and SkipChunk(1) reads on:
    // "a {" makes 2, "}" makes 1, and the next "}" makes 0 and stops.
    int open = 0;
    for (const Token& token : t) {
      if (token.kind == Token::Open) ++open;
      if (token.kind == Token::Close) --open;
    }
    // A line that closes more chunks than it opens, such as a lone "}" at the top level.
    if (open < 0) throw Refused{lines_.Number(), "unbalanced braces"};
    if (open > 0) SkipChunk(depth + open);
  }

  void SkipChunk(int depth) {
    std::string_view line;
    while (depth > 0) {
      // Also checked before each read, because SkipLine may already pass a depth over the limit.
      if (depth > kMaxModelNesting) throw Refused{lines_.Number(), "chunks nested too deeply"};
      if (!lines_.Next(line)) throw Refused{lines_.Number(), "unbalanced braces"};
      for (const Token& token : Tokenise(line, lines_.Number())) {
        if (token.kind == Token::Open) ++depth;
        if (token.kind == Token::Close) --depth;
        if (depth > kMaxModelNesting) throw Refused{lines_.Number(), "chunks nested too deeply"};
      }
      if (depth < 0) throw Refused{lines_.Number(), "unbalanced braces"};
    }
  }

  // The closing brace of a counted chunk.
  void ExpectClose() {
    std::string_view line;
    if (!lines_.Next(line)) throw Refused{lines_.Number(), "unbalanced braces"};
    const std::vector<Token> t = Tokenise(line, lines_.Number());
    if (t.size() != 1 || t[0].kind != Token::Close) throw Refused{lines_.Number(), "a count disagrees with the entries"};
  }

  // A counted entry line; a closing brace instead means the count was too large.
  std::vector<Token> Entry() {
    std::string_view line;
    if (!lines_.Next(line)) throw Refused{lines_.Number(), "a count disagrees with the entries"};
    std::vector<Token> t = Tokenise(line, lines_.Number());
    if (t.empty() || t[0].kind == Token::Close || t[0].kind == Token::Open)
      throw Refused{lines_.Number(), "a count disagrees with the entries"};
    return t;
  }

  void ReadMaterials(const Token& count_token) {
    // Objects check their M indexes against the materials read so far, so this chunk has to come
    // before the objects that use it.
    if (!out_.materials.empty()) throw Refused{lines_.Number(), "a second material chunk"};
    const long n = Count(count_token, kMaxModelMaterials, lines_, lines_.Number());
    out_.materials.reserve(n);
    for (long i = 0; i < n; ++i) {
      const std::vector<Token> t = Entry();
      const int line = lines_.Number();
      // The name must be quoted, but it is not stored.
      if (t[0].kind != Token::Quoted) throw Refused{line, "a material line starts without its name"};
      ModelMaterial m;
      for (size_t k = 1; k < t.size(); ++k) {
        if (t[k].kind != Token::Group) throw Refused{line, "a material attribute is not name(values)"};
        const std::string_view name = t[k].text;
        // Tokenise keeps the quotes inside a group, so they are stripped here. tex("") gives an
        // empty name, which means no texture.
        if (name == "tex") {
          const std::string_view inner = t[k].inner;
          if (inner.size() < 2 || inner.front() != '"' || inner.back() != '"')
            throw Refused{line, "a texture name is not quoted"};
          m.texture = std::string(inner.substr(1, inner.size() - 2));
          continue;
        }
        // Every attribute other than tex must hold numbers even when its name is unknown. spc(0.5)
        // is ignored, but spc(x) is refused.
        const std::vector<float> v = Numbers(t[k].inner, line);
        // col(2 0.5 -1 1) becomes 1 0.5 0 1.
        auto clamped = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
        if (name == "col") {
          if (v.size() != 4) throw Refused{line, "col needs four numbers"};
          for (int c = 0; c < 4; ++c) m.colour[c] = clamped(v[c]);
        } else if (name == "dif" || name == "amb" || name == "emi") {
          if (v.size() != 1) throw Refused{line, "a material value needs one number"};
          (name == "dif" ? m.dif : name == "amb" ? m.amb : m.emi) = clamped(v[0]);
        }
      }
      out_.materials.push_back(std::move(m));
    }
    ExpectClose();
  }

  // Vertices are local to the object, so face indexes can only name vertices of this object.
  // Triangles reach the output only after the closing brace and only if visible is nonzero, so a
  // "visible 0" anywhere in the object hides all of it.
  void ReadObject() {
    if (++objects_ > kMaxModelObjects) throw Refused{lines_.Number(), "too many objects"};
    std::vector<Vec3> vertices;
    std::vector<ModelTriangle> triangles;
    bool visible = true;
    std::string_view line;
    for (;;) {
      if (!lines_.Next(line)) throw Refused{lines_.Number(), "unbalanced braces"};
      const std::vector<Token> t = Tokenise(line, lines_.Number());
      if (t.empty()) continue;
      if (t[0].kind == Token::Close) {
        if (t.size() != 1) throw Refused{lines_.Number(), "unbalanced braces"};
        break;
      }
      const bool word = t[0].kind == Token::Word;
      // Refused rather than skipped.
      if (word && t[0].text == "BVertex") throw Refused{lines_.Number(), "binary vertices are not read"};
      if (word && t[0].text == "visible" && t.size() == 2) {
        visible = Integer(t[1].text, lines_.Number()) != 0;
      } else if (word && t[0].text == "vertex" && t.size() == 3 && t[2].kind == Token::Open) {
        if (!vertices.empty()) throw Refused{lines_.Number(), "a second vertex chunk"};
        // The limit is what remains of the file-wide vertex budget: after 262000 vertices, the
        // next object may hold at most 144.
        const long n = Count(t[1], kMaxModelVertices - total_vertices_, lines_, lines_.Number());
        total_vertices_ += static_cast<int>(n);
        vertices.reserve(n);
        for (long i = 0; i < n; ++i) {
          const std::vector<Token> e = Entry();
          if (e.size() != 3) throw Refused{lines_.Number(), "a vertex needs three numbers"};
          vertices.push_back({Number(e[0].text, lines_.Number()), Number(e[1].text, lines_.Number()),
                              Number(e[2].text, lines_.Number())});
        }
        ExpectClose();
      } else if (word && t[0].text == "face" && t.size() == 3 && t[2].kind == Token::Open) {
        // A face chunk that comes before the vertex chunk sees no vertices, so any V index in it
        // is refused.
        const long n = Count(t[1], kMaxModelTriangles, lines_, lines_.Number());
        for (long i = 0; i < n; ++i) ReadFace(Entry(), vertices, triangles);
        ExpectClose();
      } else {
        SkipLine(t, 1);
      }
    }
    if (visible) out_.triangles.insert(out_.triangles.end(), triangles.begin(), triangles.end());
  }

  // An entry reads "k V(...) M(...) UV(...)". The corner count k (1..64) comes first, and every
  // later field must be a group. UVs default to zero.
  void ReadFace(const std::vector<Token>& t, const std::vector<Vec3>& vertices, std::vector<ModelTriangle>& out) {
    const int line = lines_.Number();
    const long k = Integer(t[0].text, line);
    if (k < 1 || k > kMaxModelFaceCorners) throw Refused{line, "a face has too many corners"};
    std::vector<int> index;
    std::vector<float> uv(size_t(k) * 2, 0.0f);
    int material = -1;
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i].kind != Token::Group) throw Refused{line, "a face field is not name(values)"};
      if (t[i].text == "V") {
        for (float v : Numbers(t[i].inner, line)) {
          // Indexes must be whole, non-negative numbers below this object's vertex count.
          if (v != std::floor(v) || v < 0 || v >= float(vertices.size()))
            throw Refused{line, "a vertex index outside its object"};
          index.push_back(static_cast<int>(v));
        }
      } else if (t[i].text == "M") {
        const std::vector<float> m = Numbers(t[i].inner, line);
        if (m.size() != 1 || m[0] != std::floor(m[0])) throw Refused{line, "M needs one index"};
        if (m[0] >= float(out_.materials.size())) throw Refused{line, "a material index past the material count"};
        // Any negative whole number, for example M(-3), becomes -1, plain white.
        material = m[0] < 0 ? -1 : static_cast<int>(m[0]);
      } else if (t[i].text == "UV") {
        uv = Numbers(t[i].inner, line);
        // Exactly two numbers per corner: a 4-corner face needs 8.
        if (uv.size() != size_t(k) * 2) throw Refused{line, "UV needs two numbers per corner"};
      }
    }
    if (index.size() != size_t(k)) throw Refused{line, "V does not name every corner"};
    // One- and two-corner faces are checked like any other but add no triangles.
    if (k < 3) return;  // lines are not drawn
    // A fan from corner 0: k=5 gives (0,1,2), (0,2,3) and (0,3,4), which is k-2 triangles.
    for (long c = 1; c + 1 < k; ++c) {
      // Counts triangles across the whole file, including those of invisible objects.
      if (++total_triangles_ > kMaxModelTriangles) throw Refused{line, "too many triangles"};
      ModelTriangle tri;
      const long corners[3] = {0, c, c + 1};
      for (int j = 0; j < 3; ++j) {
        tri.corner[j] = vertices[index[corners[j]]];
        tri.uv[j][0] = uv[corners[j] * 2];
        tri.uv[j][1] = uv[corners[j] * 2 + 1];
      }
      tri.material = material;
      out.push_back(tri);
    }
  }

  // Bounds cover only the triangles kept. With none, low and high stay as ParseModel reset them.
  void Finish() {
    if (out_.triangles.empty()) return;
    Vec3 lo = out_.triangles[0].corner[0], hi = lo;
    for (const ModelTriangle& t : out_.triangles)
      for (const Vec3& p : t.corner) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      }
    out_.low = lo;
    out_.high = hi;
  }

  Lines lines_;
  ModelData& out_;
  int objects_ = 0;
  int total_vertices_ = 0;
  int total_triangles_ = 0;
};

}  // namespace

bool ParseModel(const uint8_t* bytes, size_t size, ModelData& out, ModelParseError& error) {
  out = ModelData{};
  if (size > kMaxModelFileBytes) {
    error = {0, "the file is larger than 16 MB"};
    return false;
  }
  try {
    Parser(bytes, size, out).Run();
    return true;
  } catch (const Refused& r) {
    out = ModelData{};
    error = {r.line, r.reason};
    return false;
  }
}
