#pragma once
// Message boxes for the running program: modal, plain text, on the UI thread whoever asks.

#include <QPointer>
#include <QWidget>

#include "platform/Questions.h"
#include "platform/UiQueue.h"

namespace tp {

class QtQuestions final : public Questions {
public:
    explicit QtQuestions(UiQueue& ui) : ui_(ui) {}
    // The window that owns the boxes (the main window once it exists).
    void SetOwner(QWidget* owner) { owner_ = owner; }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;

private:
    UiQueue& ui_;
    QPointer<QWidget> owner_;
};

}  // namespace tp
