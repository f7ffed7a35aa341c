/*
 * Case folding for a few UTF-16 ranges and the wide string comparisons built on it. fold_case
 * lowers capitals in ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic and leaves every other
 * unit as it is. compare walks two strings unit by unit, folded or not, and the exported
 * comparisons differ in how they treat null pointers and counts.
 */
#include "case_fold.h"
#include "win32/wstring.h"

namespace win32 {

char16_t fold_case(char16_t c) {
    // In Latin-1 the capitals sit 0x20 below their small letters, as in ASCII. U+00D7 is excluded
    // because it has no small letter.
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0100 && c <= 0x017F) {
        // Latin Extended-A pairs capitals with the next unit, shifted by one
        // between U+0139 and U+0148 and from U+0179 on; U+0130, U+0131, U+0138,
        // U+0149 and U+017F stand alone.
        const bool odd_capitals = (c >= 0x0139 && c <= 0x0148) || c >= 0x0179;
        if (c == 0x0130 || c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x017F)
            return c;
        // U+0178 is the one capital of this range whose small letter lies outside it, in Latin-1.
        if (c == 0x0178)
            return 0x00FF;
        // U+0100 is even in an even-paired stretch, so it folds to U+0101. U+0139 is odd in an
        // odd-paired stretch, so it folds to U+013A.
        const bool capital = odd_capitals ? (c % 2 == 1) : (c % 2 == 0);
        return capital ? static_cast<char16_t>(c + 1) : c;
    }
    // Greek and basic Cyrillic capitals lie 0x20 below their small letters, with U+03A2 excluded.
    // U+0400 to U+040F fold 0x50 up instead, so U+0401 becomes U+0451.
    if ((c >= 0x0391 && c <= 0x03AB && c != 0x03A2) || (c >= 0x0410 && c <= 0x042F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x0400 && c <= 0x040F)
        return static_cast<char16_t>(c + 0x50);
    return c;
}

bool equal_ignoring_case(std::u16string_view left, std::u16string_view right) {
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i)
        if (fold_case(left[i]) != fold_case(right[i]))
            return false;
    return true;
}

namespace {

// Ordinal comparison of at most count units, folded or not.
int compare(LPCWSTR left, LPCWSTR right, std::size_t count, bool ignore_case) {
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t a = ignore_case ? fold_case(left[i]) : left[i];
        const char16_t b = ignore_case ? fold_case(right[i]) : right[i];
        // The result is the difference of the two units, folded or not, so only its sign is
        // reliable for ordering.
        if (a != b)
            return static_cast<int>(a) - static_cast<int>(b);
        // Matching terminators end the comparison. A count of size_t(-1) therefore means no limit.
        if (a == u'\0')
            return 0;
    }
    return 0;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Null sorts before every text, as lstrcmp does on the target.
int compare_nullable(LPCWSTR left, LPCWSTR right, bool ignore_case) {
    if (left == nullptr || right == nullptr)
        return (left != nullptr) - (right != nullptr);
    return sign(compare(left, right, static_cast<std::size_t>(-1), ignore_case));
}

} // namespace

} // namespace win32

using namespace win32;

int wcscmp(LPCWSTR left, LPCWSTR right) {
    return compare(left, right, static_cast<std::size_t>(-1), false);
}

int wcsncmp(LPCWSTR left, LPCWSTR right, size_t count) {
    return compare(left, right, count, false);
}

extern "C" {

int _wcsicmp(LPCWSTR left, LPCWSTR right) {
    if (left == nullptr || right == nullptr) {
        errno = EINVAL;
        return _NLSCMPERROR;
    }
    return compare(left, right, static_cast<std::size_t>(-1), true);
}

int _wcsnicmp(LPCWSTR left, LPCWSTR right, size_t count) {
    // A zero count compares nothing, so it answers equal even for null pointers.
    if (count == 0)
        return 0;
    if (left == nullptr || right == nullptr) {
        errno = EINVAL;
        return _NLSCMPERROR;
    }
    return compare(left, right, count, true);
}

int lstrcmpiW(LPCWSTR left, LPCWSTR right) {
    return compare_nullable(left, right, true);
}

int lstrcmpW(LPCWSTR left, LPCWSTR right) {
    return compare_nullable(left, right, false);
}
}
