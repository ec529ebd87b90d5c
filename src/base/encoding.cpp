#include "base/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace {

const char* IconvName(Codepage cp) { return cp == Codepage::kCp932 ? "CP932" : "CP949"; }

// One conversion; with `lenient` an invalid sequence becomes U+FFFD and one
// byte is skipped, otherwise the conversion fails.
bool Convert(std::string_view bytes, Codepage cp, bool lenient, std::string* out) {
  out->clear();
  // A descriptor per call: cheap once glibc has loaded the module, and safe on
  // loader threads.
  iconv_t cd = iconv_open("UTF-8", IconvName(cp));
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[512];
  bool ok = true;
  while (inLeft > 0) {
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
    out->append(buffer, static_cast<size_t>(o - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!lenient) {
      ok = false;
      break;
    }
    // EILSEQ or EINVAL (a lead byte at the end): replace and resynchronise.
    out->append("\xEF\xBF\xBD");
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(len) > n) return false;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
      return false;
    }
    i += static_cast<size_t>(len);
  }
  return true;
}

bool ConvertToUtf8(std::string_view bytes, Codepage codepage, std::string* out) {
  return Convert(bytes, codepage, false, out);
}

std::string TextToUtf8(std::string_view bytes, bool korean) {
  if (IsValidUtf8(bytes)) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return std::string(bytes);
  }
  std::string out;
  Convert(bytes, korean ? Codepage::kCp949 : Codepage::kCp932, true, &out);
  return out;
}

