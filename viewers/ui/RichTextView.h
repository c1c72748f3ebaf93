#pragma once
// The view of an RTF document: its text with bold, italic and underlined stretches in a read-only
// QTextEdit. Controls show as marks here too; a copy gives back the characters they stand for.

#include <QTextEdit>

#include "viewers/CTextDoc.h"
#include "viewers/ui/TextSurface.h"

namespace tp {

class RichTextView : public QTextEdit, public TextSurface {
    Q_OBJECT
public:
    RichTextView(CTextDoc& doc, QWidget* parent);

    QWidget* Widget() override { return this; }
    void ShowText() override;
    void SetWrap(bool wrap) override;
    void SetLook(const TextLook& look) override;
    void Scroll(ScrollRequest request) override;
    bool SelectionStart(uint64_t& line, uint64_t& column) override;
    std::optional<std::string> SelectedText() override;
    QString SelectedLine() override;
    void SelectAll() override;
    void FindNext(const FindRequest& request, std::function<void(bool found)> done) override;
    bool StopFind() override { return false; }
    QRect SelectionRect() override;
    std::unique_ptr<ViewState> SaveState() override;
    void RestoreState(const ViewState& state) override;
    std::unique_ptr<QTextDocument> PrintDocument() override;

private:
    void CaretToSecondLine();

    CTextDoc& doc_;
    TextLook look_;
};

}  // namespace tp
