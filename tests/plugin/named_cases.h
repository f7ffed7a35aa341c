// The cases of a parameterised test, each a struct with a `name`: the test
// is named by the case's name (every character other than a letter or a
// digit made '_'), and the case prints as its name, so that test names and
// their listing stay the same from build to build. A case struct declares
//     friend void PrintTo(const Case& c, std::ostream* out) { print_case(c, out); }
// and its INSTANTIATE_TEST_SUITE_P passes Case_Name().
#pragma once

#include <cctype>
#include <ostream>
#include <string>

template <class Case> void print_case(const Case& c, std::ostream* out) {
    *out << c.name;
}

struct Case_Name {
    template <class Info> std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    }
};
