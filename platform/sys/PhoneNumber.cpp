#include "platform/sys/PhoneNumber.h"

#include <algorithm>

std::optional<std::string> HomeNumberOfCountryCoded(std::string_view digits)
{
    constexpr size_t kHomeDigits = 9;
    if (digits.size() != kHomeCountryCode.size() + kHomeDigits || !digits.starts_with(kHomeCountryCode) ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return "0" + std::string(digits.substr(kHomeCountryCode.size()));
}
