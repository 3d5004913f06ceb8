// Telling a file that another editor saved as UTF-8 from one in
// Windows-1252: umlauts of 1252 text almost never form valid UTF-8.
#pragma once
#include <string>
#include <string_view>

// What programs put before UTF-8 text so that it is known as such (Excel
// needs it to open a CSV file with its umlauts).
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Checks bytes that arrive in pieces; a sequence may be split between two.
struct Utf8Scan {
  int pending = 0;            // continuation bytes still expected
  unsigned char low = 0x80;   // range of the next continuation byte; narrower after
  unsigned char high = 0xBF;  // E0, ED, F0 and F4, which rule out overlong forms and surrogates
  bool valid = true;
  bool multiByte = false;     // at least one sequence of two to four bytes
};

void ScanUtf8(Utf8Scan& scan, std::string_view bytes);
// True when everything scanned is valid UTF-8, ends on a whole sequence and
// holds at least one multi-byte sequence; pure ASCII is no UTF-8 text here.
bool IsUtf8Text(const Utf8Scan& scan);
bool IsUtf8Text(std::string_view bytes);

// The replacement character, for bytes that are no character.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character of utf8 that starts at i, i moved past it; for bytes that
// are no valid UTF-8 (a stray or missing continuation byte, an overlong
// form, a surrogate, a sequence cut off at the end) kReplacementCharacter,
// with i moved by one byte.
char32_t NextUtf8Character(std::string_view utf8, size_t& i);

// Appends the character's UTF-8 bytes; a surrogate or a code point beyond
// Unicode as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// UTF-16 text (little or big endian, as the byte order says) in UTF-8; a
// lone surrogate and an odd last byte become U+FFFD. Without a byte order
// mark the caller chooses.
enum class Utf16Order { LittleEndian, BigEndian };
std::string Utf8FromUtf16(std::string_view bytes, Utf16Order order);
