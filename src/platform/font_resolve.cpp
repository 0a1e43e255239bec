// Face names resolved through fontconfig. The game names Windows system faces that are not
// installed here; they map to the IPA faces that `make deps` installs (gothic for the gothic
// names, mincho for the mincho ones). Results are cached, since fonts are made every frame.
#include "platform/font_resolve.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

#include "platform/files.h"

namespace {

enum class Style { Sans, Serif };

// The preferred families for each style, most wanted first; fontconfig's generic names come last.
const char* const kSansFamilies[] = {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "sans-serif"};
const char* const kSerifFamilies[] = {"IPAMincho", "IPAPMincho", "Noto Serif CJK JP", "serif"};

bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

Style GuessStyle(const std::wstring& face) {
  if (Contains(face, L"明朝") || Contains(face, L"Mincho") || Contains(face, L"mincho") ||
      Contains(face, L"MINCHO") || Contains(face, L"Serif") || Contains(face, L"serif"))
    return Style::Serif;
  return Style::Sans;
}

// True when the font covers kana, kanji and the symbols the board draws.
bool CoversJapanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
  for (FcChar32 c : {0x3042u, 0x6F22u, 0x2605u, 0xFF2Du})
    if (!FcCharSetHasChar(chars, c)) return false;
  return true;
}

std::string FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  return reinterpret_cast<const char*>(file);
}

// Runs a fontconfig match for `pattern`; with `exact_family` the result must carry that family.
std::string Match(FcPattern* pattern, const std::string& exact_family, bool need_japanese = true) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (font && result == FcResultMatch && (!need_japanese || CoversJapanese(font))) {
    bool family_ok = exact_family.empty();
    FcChar8* family = nullptr;
    for (int i = 0; !family_ok && FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
      family_ok = FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(exact_family.c_str())) == 0;
    if (family_ok) file = FileOf(font);
  }
  if (font) FcPatternDestroy(font);
  return file;
}

std::string MatchFamily(const std::string& family, bool exact) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  std::string file = Match(pattern, exact ? family : std::string());
  FcPatternDestroy(pattern);
  return file;
}

std::string MatchStyle(Style style) {
  for (const char* family : style == Style::Serif ? kSerifFamilies : kSansFamilies) {
    const bool generic = std::string(family) == "serif" || std::string(family) == "sans-serif";
    std::string file = MatchFamily(family, !generic);
    if (!file.empty()) return file;
  }
  return {};
}

// Where no installed font covers Japanese, any outline font still shows Latin text and numbers
// (the debug text among them) rather than nothing at all.
std::string MatchAnyOutlineFont() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  std::string file = Match(pattern, std::string(), false);
  FcPatternDestroy(pattern);
  return file;
}

// The Windows faces the game names, with the style that stands in for each.
bool KnownSystemFace(const std::wstring& face, Style& style) {
  static const std::map<std::wstring, Style> kFaces = {
      {L"MS UI Gothic", Style::Sans}, {L"ＭＳ ゴシック", Style::Sans}, {L"ＭＳ Ｐゴシック", Style::Sans},
      {L"HGPｺﾞｼｯｸE", Style::Sans},   {L"HGｺﾞｼｯｸE", Style::Sans},     {L"メイリオ", Style::Sans},
      {L"Meiryo", Style::Sans},       {L"ＭＳ 明朝", Style::Serif},   {L"ＭＳ Ｐ明朝", Style::Serif},
  };
  const auto it = kFaces.find(face);
  if (it == kFaces.end()) return false;
  style = it->second;
  return true;
}

std::mutex g_mutex;
std::map<std::wstring, std::string> g_cache;

std::string ResolveJapanese(const std::wstring& face) {
  Style style = Style::Sans;
  if (face.empty()) return MatchStyle(Style::Sans);
  if (KnownSystemFace(face, style)) return MatchStyle(style);
  // A face installed under its own name is used as it is.
  std::string file = MatchFamily(NarrowToUtf8(face), true);
  if (!file.empty()) return file;
  // Not installed: mincho names keep a mincho look; everything else takes the default face.
  if (GuessStyle(face) == Style::Serif) file = MatchStyle(Style::Serif);
  return file.empty() ? MatchStyle(Style::Sans) : file;
}

std::string ResolveUncached(const std::wstring& face) {
  if (!FcInit()) return {};
  const std::string file = ResolveJapanese(face);
  return file.empty() ? MatchAnyOutlineFont() : file;
}

}  // namespace

std::string ResolveFontFile(const std::wstring& face) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = g_cache.find(face);
  if (it != g_cache.end()) return it->second;
  std::string file = ResolveUncached(face);
  g_cache.emplace(face, file);
  return file;
}

std::string DefaultFontFile() { return ResolveFontFile(L""); }
