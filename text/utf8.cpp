/*
 * Decodes, checks and encodes UTF-8, and converts UTF-16 into it. LeadOf is the one lead-byte
 * table that both NextUtf8Character and ScanUtf8 use, so they accept the same sequences. ScanUtf8
 * keeps its place in a Utf8Scan between calls, and IsUtf8Text reads the verdict from it.
 * AppendUtf8 encodes a single code point, and Utf8FromUtf16 builds its output through it.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace {
// Continuation bytes after a lead byte, and the range of the first of them.
struct Lead {
  int following;
  unsigned char low, high;
};

// following 0: not a lead byte (a stray continuation byte, C0, C1, F5..FF).
Lead LeadOf(unsigned char b) {
  // C0 and C1 could only start overlong two-byte forms of code points below 0x80, so two-byte
  // leads start at C2.
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}
}  // namespace

char32_t NextUtf8Character(std::string_view utf8, size_t& i) {
  // Precondition: i < utf8.size().
  const unsigned char b = static_cast<unsigned char>(utf8[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  const Lead lead = LeadOf(b);
  // The sequence needs the bytes from i to i + following. With size 3, a three-byte lead at i = 1
  // would need index 3, so it counts as cut off.
  if (lead.following == 0 || i + lead.following >= utf8.size()) {
    ++i;
    return kReplacementCharacter;
  }
  // Keeps the lead's 5, 4 or 3 payload bits. For E2 82 AC: E2 & 0F = 2, then (2 << 6) | 02 = 0x82,
  // then (0x82 << 6) | 2C = 0x20AC.
  char32_t c = b & (lead.following == 1 ? 0x1F : lead.following == 2 ? 0x0F : 0x07);
  for (int k = 1; k <= lead.following; ++k) {
    const unsigned char n = static_cast<unsigned char>(utf8[i + k]);
    // The first continuation byte's range rules out overlong forms and surrogates.
    const unsigned char low = k == 1 ? lead.low : 0x80, high = k == 1 ? lead.high : 0xBF;
    if (n < low || n > high) {
      // Only the lead byte is skipped, so the next call starts at the rejected byte, which may
      // begin a character of its own.
      ++i;
      return kReplacementCharacter;
    }
    c = (c << 6) | (n & 0x3F);
  }
  i += lead.following + 1;
  return c;
}

void ScanUtf8(Utf8Scan& scan, std::string_view bytes) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (size_t i = 0; i < bytes.size() && scan.valid; ++i) {
    // Runs of plain ASCII, the bulk of any speed-dial file, eight at a time.
    while (scan.pending == 0 && i + 8 <= bytes.size()) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      if (word & kHighBits) break;
      i += 8;
    }
    // The fast path may have used up the last byte exactly.
    if (i == bytes.size()) break;
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (scan.pending > 0) {
      if (b < scan.low || b > scan.high) {
        scan.valid = false;
        return;
      }
      --scan.pending;
      // Only the first continuation byte has the narrower range; the later ones take 80..BF.
      scan.low = 0x80;
      scan.high = 0xBF;
      continue;
    }
    if (b < 0x80) continue;
    const Lead lead = LeadOf(b);
    if (lead.following == 0) {
      scan.valid = false;
      return;
    }
    scan.pending = lead.following;
    scan.low = lead.low;
    scan.high = lead.high;
    scan.multiByte = true;
  }
}

bool IsUtf8Text(const Utf8Scan& scan) { return scan.valid && scan.pending == 0 && scan.multiByte; }

bool IsUtf8Text(std::string_view bytes) {
  Utf8Scan scan;
  ScanUtf8(scan, bytes);
  return IsUtf8Text(scan);
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E4 gives C0 | 3 = C3 and 80 | 24 = A4.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8FromUtf16(std::string_view bytes, Utf16Order order) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](size_t i) -> char32_t {
    const unsigned char a = static_cast<unsigned char>(bytes[i]);
    const unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
    return order == Utf16Order::LittleEndian ? a | (b << 8) : (a << 8) | b;
  };
  constexpr char32_t kNoCharacter = 0xFFFD;
  size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char32_t c = unit(i);
    // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step of 2, this skips both units of the pair.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? kNoCharacter : c);
  }
  // An odd trailing byte is left over when the loop stops one byte short.
  if (i < bytes.size()) AppendUtf8(out, kNoCharacter);
  return out;
}
