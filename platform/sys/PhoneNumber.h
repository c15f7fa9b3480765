#pragma once
#include <optional>
#include <string>
#include <string_view>

// The country code of the home country, the one calls are made from.
inline constexpr std::string_view kHomeCountryCode = "421";

// A home number with its country code in front and no international prefix,
// as an edit that keeps digits alone stores "+421 902 328 664"
// (421902328664): the country code and nine digits, nothing else. Gives that
// number as dialled at home, "0" and the nine digits; nothing for any other text.
std::optional<std::string> HomeNumberOfCountryCoded(std::string_view digits);
