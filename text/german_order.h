// The order German readers look names up in: a telephone list puts
// "Ärztehaus" under A, not after Z.
#pragma once
#include <string>
#include <string_view>

// The text as it is ordered: A-Z in lower case, ä/Ä as a, ö/Ö as o, ü/Ü as
// u, ß as ss; every other byte as it is (Windows-1252).
std::string GermanOrderKey(std::string_view text);
// Negative, zero or positive as a comes before, with or after b in that
// order; texts that differ only in case or umlauts compare equal.
int CompareGermanOrder(std::string_view a, std::string_view b);
