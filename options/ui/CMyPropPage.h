#pragma once
// The base of the options sheet's pages. A page is named by its resource number, which is also the
// number of its tab caption's text; its labels, buttons and group boxes take the texts of their control
// numbers when it is first shown, and the picture buttons (Add, Del, Edit, Up, Down, "...") show theirs
// as tool tips. A change marks the page modified, which enables the sheet's Apply. The sheet calls
// OnApply on OK and Apply for every page that has been shown, and OnCancel on Cancel.

#include <QWidget>
#include <map>

namespace tp {

class CMyPropPage : public QWidget {
    Q_OBJECT
public:
    explicit CMyPropPage(unsigned pageId, QWidget* parent = nullptr);

    unsigned PageId() const { return pageId_; }
    // The tab caption: the text with the page's number.
    QString Caption() const;
    // A page that was never shown applies nothing: its part of the settings stays as it was.
    bool WasShown() const { return shown_; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified = true);
    // The tool tip of a control: the text with number `textId` (the picture buttons' own numbers need none).
    void SetControlTip(unsigned controlId, unsigned textId) { tips_[controlId] = textId; }
    // Gives the page its texts from the string table (again when the language changed).
    virtual void Translate();

    // Writes the page's part; false keeps the sheet open on this page (the page has told the user why).
    virtual bool OnApply();
    virtual void OnCancel() {}

signals:
    void ModifiedChanged(bool modified);

protected:
    void showEvent(QShowEvent* event) override;

private:
    unsigned pageId_;
    std::map<unsigned, unsigned> tips_;
    bool shown_ = false;
    bool modified_ = false;
};

}  // namespace tp
