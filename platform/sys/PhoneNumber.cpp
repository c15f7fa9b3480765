/*
 * Recognises numbers stored with a country code and turns them into what is dialled from home.
 */
#include "platform/sys/PhoneNumber.h"

#include <algorithm>

namespace {

constexpr size_t kHomeDigits = 9;

} // namespace

bool IsCountryCoded(std::string_view digits)
{
    // The length is tested first, so front() is not called on empty text.
    return digits.size() > kHomeDigits && digits.front() != '0' &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> DialledFromHome(std::string_view digits)
{
    if (!IsCountryCoded(digits))
        return std::nullopt;
    // 421905123456 becomes 0905123456.
    if (digits.size() == kHomeCountryCode.size() + kHomeDigits && digits.starts_with(kHomeCountryCode))
        return "0" + std::string(digits.substr(kHomeCountryCode.size()));
    return std::string(kInternationalPrefix) + std::string(digits);
}
