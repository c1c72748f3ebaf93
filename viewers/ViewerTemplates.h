#pragma once
// The three viewer kinds and how a file picks one: the document templates in their fixed order, each
// answering how well it serves a path; the best answer wins, the first template among equals.

#include <span>
#include <string>
#include <string_view>

namespace tp {

enum class ViewerKind { Text, Image, Avi };

// How well a template serves a path. (A file a viewer shows already goes to that viewer before any
// template is asked.)
enum class MatchAnswer { No = 0, Foreign = 1, Native = 2 };

class CMyMultiDocTemplate {
public:
    // `extensions`: lower case, each with its leading dot and followed by a dot (".bmp.jpg."); empty
    // for a template without a list. `ownExtension`: the template's own one (".avi"), or empty.
    constexpr CMyMultiDocTemplate(ViewerKind kind, unsigned resourceId, std::string_view extensions,
                                  std::string_view ownExtension)
        : kind_(kind), resourceId_(resourceId), extensions_(extensions), ownExtension_(ownExtension) {}

    ViewerKind Kind() const { return kind_; }
    // Its menu, key table, icon and title string.
    unsigned ResourceId() const { return resourceId_; }
    MatchAnswer Match(std::string_view path) const;

private:
    ViewerKind kind_;
    unsigned resourceId_;
    std::string_view extensions_;
    std::string_view ownExtension_;
};

// The templates in the order they are made: text, image, AVI.
std::span<const CMyMultiDocTemplate> ViewerTemplates();

// The kind that opens `path`, with the template's resource id.
const CMyMultiDocTemplate& ChooseTemplate(std::string_view path);

// The lower-case extension of a path's name from its last dot, dot included; empty without one.
std::string LowerExtension(std::string_view path);

// Whether a file starts like an AVI clip: "RIFF", a length, "AVI ".
bool IsAviHeader(std::string_view head);

}  // namespace tp
