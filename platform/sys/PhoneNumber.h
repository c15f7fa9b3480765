#pragma once
#include <optional>
#include <string>
#include <string_view>

// The country code of the home country, the one calls are made from.
inline constexpr std::string_view kHomeCountryCode = "421";
// What is dialled from home before another country's code.
inline constexpr std::string_view kInternationalPrefix = "00";

// Whether `digits` is a number kept as its country code and number without
// the international prefix, as an edit that keeps digits alone stores
// "+420 602 123 456" (420602123456): digits alone, not starting with 0 (a
// number dialled within the country does) and longer than a home number (10
// digits or more).
bool IsCountryCoded(std::string_view digits);

// A country-coded number (see IsCountryCoded) as dialled from home: the home
// country's code and nine digits as "0" and the nine, any other after the
// international prefix. Nothing for any other text.
std::optional<std::string> DialledFromHome(std::string_view digits);
