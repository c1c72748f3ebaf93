#pragma once
// The translators' check of access keys ("&" letters): within one dialog or one menu level every key
// must be unique and each text may have one. Reports go out through Texts::Report in check mode.

#include <map>
#include <string>

namespace tp {

class Texts;

class AccessKeyCheck {
public:
    // `context` is appended to every report ("\nin menu 99", for example).
    AccessKeyCheck(const Texts& texts, std::string context) : texts_(texts), context_(std::move(context)) {}

    // Checks one text with its number (a control id or a command id).
    void Check(const std::string& text, unsigned number);

private:
    struct Holder {
        std::string text;
        unsigned number;
    };
    void Send(const std::string& report) const;

    const Texts& texts_;
    std::string context_;
    std::map<char, Holder> keys_;
};

}  // namespace tp
