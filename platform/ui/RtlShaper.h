#pragma once
// Shaping of right-to-left (Arabic script) texts for labels that draw code points one by one,
// on fribidi (Debian's libfribidi).
//
// Shape keeps the logical order and replaces letters by their contextual presentation forms
// (isolated, initial, medial, final), lam-alef pairs by their ligatures (without the fillers
// fribidi leaves), letters joining across rich-text tags as if the tags were not there. It then
// prepares the text for a reversal by code points (which the localized labels apply to get the
// display order): with fixTags each "<...>" tag is written backwards and the opening and closing
// tags of a pair trade places; every run of digits (with the separators inside a number) is
// written backwards. Without keepWesternDigits, the digits 0 to 9 become Arabic-Indic digits
// (Persian ones with farsi). Invalid UTF-8 reads as U+FFFD.

#include <string>
#include <string_view>

namespace Platform {

struct RtlShapeOptions {
    bool fixTags = true;
    bool keepWesternDigits = true;
    bool farsi = false;
};

class RtlShaper {
public:
    RtlShaper() = delete;

    // True when the text holds a right-to-left letter (bidi class R or AL).
    static bool ContainsRtl(std::string_view text);
    static std::string Shape(std::string_view text, const RtlShapeOptions& options = {});
};

}  // namespace Platform
