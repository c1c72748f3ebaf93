/*
 * Matches a path to one of three viewer templates by extension. LowerExtension takes the
 * lower-cased suffix from the last dot, and each template's Match grades that suffix against its
 * own extension and its list. ChooseTemplate keeps the best grade and falls back to the text
 * template.
 */
#include "viewers/ViewerTemplates.h"

#include <array>

#include "res/ids.h"

namespace tp {
namespace {

// The pictures Qt's readers decode, besides the classic list; WMF and EMF stay on it and are refused
// with "Unsupported file format!".
constexpr std::string_view kImageExtensions =
    ".bmp.jpg.gif.wmf.emf.ico.cur.jpeg.dib.png.svg.webp.tif.tiff.xpm.pbm.pgm.ppm.";

// Order matters: ChooseTemplate keeps the first template among equal answers, so text wins ties.
constexpr std::array kTemplates = {
    CMyMultiDocTemplate(ViewerKind::Text, ids::kMenuTextViewer, {}, {}),
    CMyMultiDocTemplate(ViewerKind::Image, ids::kMenuImageViewer, kImageExtensions, ".bmp"),
    CMyMultiDocTemplate(ViewerKind::Avi, ids::kMenuAviViewer, {}, ".avi"),
};

}  // namespace

std::string LowerExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory, so "a.b/c" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(path.substr(dot));
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

MatchAnswer CMyMultiDocTemplate::Match(std::string_view path) const {
    const std::string ext = LowerExtension(path);
    if (!ext.empty() && ext == ownExtension_) return MatchAnswer::Native;
    if (extensions_.empty() || ext.empty()) return MatchAnswer::Foreign;
    // The extension is sought with a trailing dot. For "x.TIF" the extension is ".tif", and
    // ".tif." is found, so the answer is Native; ".tif." does not match inside ".tiff.".
    return extensions_.find(ext + ".") != std::string_view::npos ? MatchAnswer::Native : MatchAnswer::Foreign;
}

std::span<const CMyMultiDocTemplate> ViewerTemplates() { return kTemplates; }

const CMyMultiDocTemplate& ChooseTemplate(std::string_view path) {
    const CMyMultiDocTemplate* best = &kTemplates[0];
    MatchAnswer bestAnswer = MatchAnswer::No;
    for (const CMyMultiDocTemplate& t : kTemplates) {
        const MatchAnswer answer = t.Match(path);
        // The comparison is strictly greater, so a later template must beat an earlier one, not
        // tie it. The text template answers Foreign for every path, so it wins unless another
        // template says Native.
        if (answer > bestAnswer) {
            best = &t;
            bestAnswer = answer;
        }
    }
    return *best;
}

bool IsAviHeader(std::string_view head) {
    // Bytes 4 to 7 hold the RIFF length and are not checked.
    return head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "AVI ";
}

}  // namespace tp
