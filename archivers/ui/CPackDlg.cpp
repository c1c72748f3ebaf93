/*
 * Builds the Pack dialog: the target and browse button, a packer list sorted by CompareNames,
 * switches, the password rows, the compression list and the option boxes. OnPackerChosen runs once
 * at construction and again on each packer change. It loads the packer's CPacker, fills its
 * switches, enables only the boxes the packer serves, rebuilds the compression list, offers or
 * withholds the password, and gives the target its extension. SetTargetText and TargetText keep
 * shownTarget_ and the field in step, and Choices gathers everything after OK.
 */
#include "archivers/ui/CPackDlg.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "app/AppCore.h"
#include "app/Paths.h"
#include "archivers/ArchiveName.h"
#include "base/Ascii.h"
#include "base/PathRules.h"
#include "fileops/ui/DialogText.h"
#include "options/ui/CColorStatic.h"
#include "platform/SettingsStore.h"
#include "platform/ui/IconRegistry.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

// A text of the table without its access key ("Ma&ximum" as "Maximum").
QString WithoutAccessKey(unsigned id) {
    QString text = TextOf(id);
    // Removes each "&" not followed by another "&": "Ma&ximum" becomes "Maximum", and in "A&&B"
    // only the second "&" goes, giving "A&B".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text;
}

QCheckBox* Box(QWidget* parent, unsigned id, unsigned fallback = 0) {
    // `fallback` goes to ControlText with the control's own id.
    return CLangDialog::Tag(new QCheckBox(ControlText(id, fallback), parent), id);
}

QLabel* Label(QWidget* parent, unsigned id, QWidget* buddy) {
    auto* label = CLangDialog::Tag(new QLabel(ControlText(id), parent), id);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CPackDlg::CPackDlg(const PackerTable& packers, const std::string& defaultPacker,
                   const std::string& archiveName, const std::string& folder, const std::string& title,
                   QWidget* parent)
    : CLangDialog(ids::kDlgPack, parent), packers_(packers), folder_(folder) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OperationTitleLine(this, title));

    auto* form = new QGridLayout;
    target_ = Tag(new QLineEdit(this), ids::kCtlTargetPath);
    target_->setMinimumWidth(380);
    tree_ = Tag(new QPushButton(this), ids::kCtlBrowse);
    tree_->setIcon(IconRegistry::Instance().Icon(IconRegistry::Instance().FolderOpenIcon()));
    tree_->setToolTip(ControlText(ids::kCtlBrowse));
    form->addWidget(Label(this, ids::kCtlPackTargetLabel, target_), 0, 0);
    form->addWidget(target_, 0, 1);
    form->addWidget(tree_, 0, 2);

    packerBox_ = Tag(new QComboBox(this), ids::kCtlPackWith);
    std::vector<std::string> names = packers.Names();
    // The sort folds ASCII case, so "Zip" and "arj" sort as "arj", "Zip".
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
    for (const std::string& name : names)
        packerBox_->addItem(VisibleText(name), QByteArray::fromStdString(name));
    const int preset = packerBox_->findData(QByteArray::fromStdString(defaultPacker));
    // findData gives -1 when `defaultPacker` is not in the table, and std::max then selects the
    // first packer.
    packerBox_->setCurrentIndex(std::max(preset, 0));
    form->addWidget(Label(this, ids::kCtlPackWith, packerBox_), 1, 0);
    form->addWidget(packerBox_, 1, 1, 1, 2);

    special_ = new QLineEdit(this);
    special_->setObjectName("special");
    form->addWidget(Label(this, ids::kCtlSpecial, special_), 2, 0);
    form->addWidget(special_, 2, 1, 1, 2);

    // Takes rows 3 to 5, which is why the compression row is 6.
    password_ = new PasswordChoice(this, form, 3, ids::kCtlPasswordLabel);

    compression_ = new QComboBox(this);
    compression_->setObjectName("compression");
    form->addWidget(Label(this, ids::kCtlCompression, compression_), 6, 0);
    form->addWidget(compression_, 6, 1, 1, 2);
    form->setColumnStretch(1, 1);
    layout->addLayout(form);

    auto* boxes = new QGridLayout;
    recursive_ = Box(this, ids::kCtlRecursive, ids::kStrRecursive);
    recursive_->setChecked(true);
    sfx_ = Box(this, ids::kCtlSfx);
    fullPaths_ = Box(this, ids::kCtlStoreFullPath);
    volumes_ = Box(this, ids::kCtlVolumes);
    move_ = Box(this, ids::kCtlMoveFiles);
    boxes->addWidget(recursive_, 0, 0);
    boxes->addWidget(sfx_, 0, 1);
    boxes->addWidget(fullPaths_, 1, 0);
    boxes->addWidget(volumes_, 1, 1);
    boxes->addWidget(move_, 2, 0);
    layout->addLayout(boxes);
    // The template's two boxes that play no part stay hidden, disabled and unchecked.
    for (unsigned unused : {ids::kCtlShortNames, ids::kCtlSourceAsListFile}) {
        QCheckBox* box = Box(this, unused);
        box->setEnabled(false);
        box->hide();
    }
    AddOkCancel(*this, layout);

    // The name is set before the connections and before OnPackerChosen, which then adds the
    // extension for the preset packer.
    SetTargetText(archiveName);
    connect(packerBox_, &QComboBox::currentIndexChanged, this, &CPackDlg::OnPackerChosen);
    connect(sfx_, &QCheckBox::toggled, this, &CPackDlg::SetExtension);
    connect(tree_, &QPushButton::clicked, this, &CPackDlg::OnTree);
    // Called directly because the preset index was chosen before the signal was connected.
    OnPackerChosen();
    target_->setFocus();
    target_->selectAll();
}

std::string CPackDlg::PackerName() const { return packerBox_->currentData().toByteArray().toStdString(); }

std::string CPackDlg::TargetText() const { return TrimBlanks(BytesFromField(target_->text(), shownTarget_)); }

void CPackDlg::SetTargetText(const std::string& target) {
    shownTarget_ = target;
    target_->setText(QString::fromUtf8(target));
}

void CPackDlg::OnPackerChosen() {
    // An unknown name gives a default CPacker, so every field reads empty and every switch, box
    // and the password is turned off.
    packer_ = packers_.LookupPacker(PackerName()).value_or(CPacker());
    special_->setText(QString::fromUtf8(packer_[CPacker::kSpecial]));
    // A box the packer cannot serve is cleared as well as disabled: it must not act unseen.
    for (auto [box, field] : {std::pair{sfx_, CPacker::kSfx}, std::pair{volumes_, CPacker::kVolume},
                              std::pair{move_, CPacker::kMove}}) {
        const bool offered = !packer_[field].empty();
        box->setEnabled(offered);
        if (!offered) box->setChecked(false);
    }
    // The list is rebuilt each time, so an index means different things for different packers:
    // with only a Fast switch, Fast is index 1, and with both, Maximum is 1 and Fast is 2.
    compression_->clear();
    compression_->addItem(TextOf(ids::kStrDefault));
    if (!packer_[CPacker::kMaximum].empty()) compression_->addItem(WithoutAccessKey(ids::kStrMaximum));
    if (!packer_[CPacker::kFast].empty()) compression_->addItem(WithoutAccessKey(ids::kStrFast));
    compression_->setCurrentIndex(0);
    // This runs after the box loop because SetOffered clears the password when the packer has no
    // Password switch.
    password_->SetOffered(!packer_[CPacker::kPassword].empty());
    SetExtension();
}

void CPackDlg::SetExtension() {
    // Sfx forces the "exe" extension, otherwise the packer's name is the extension. Toggling Sfx
    // also runs this through its signal.
    SetTargetText(WithArchiveExtension(TargetText(), sfx_->isChecked() ? "exe" : PackerName()));
}

void CPackDlg::OnTree() {
    const std::string target = TargetText();
    std::string parent, name;
    // When SplitPath fails, the whole target is kept as the file name.
    if (!SplitPath(target, parent, name)) name = target;
    // A target without any "/" has no folder part, so the browser starts at the panel's folder.
    if (target.find('/') == std::string::npos) parent.clear();
    // An empty or relative parent is appended to folder_. Only an absolute parent is used as it
    // stands.
    const std::string start = parent.empty() || parent.front() != '/' ? folder_ + parent : parent;
    const QString chosen = QFileDialog::getExistingDirectory(
        this, TextOf(ids::kStrSelectFolder), QString::fromUtf8(start), QFileDialog::ShowDirsOnly);
    // An empty result means the user cancelled, and the target stays as it was.
    if (chosen.isEmpty()) return;
    // The chosen path is turned into file name bytes with QFile::encodeName before it is joined to
    // the kept name.
    const QByteArray bytes = QFile::encodeName(chosen);
    SetTargetText(WithTrailingSlash(std::string(bytes.constData(), size_t(bytes.size()))) + name);
}

PackChoices CPackDlg::Choices() const {
    PackChoices c;
    c.target = TargetText();
    // The switches field is read through BytesFromField against the packer's own switch text,
    // which OnPackerChosen put there.
    c.special = TrimBlanks(BytesFromField(special_->text(), packer_[CPacker::kSpecial]));
    // Unlike the Extract dialog, the password is passed on untrimmed.
    c.password = password_->Password();
    c.askPassword = password_->AskInTerminal();
    // This is the index in the list OnPackerChosen built for this packer, not a fixed level.
    c.compression = compression_->currentIndex();
    c.sfx = sfx_->isChecked();
    c.volumes = volumes_->isChecked();
    c.move = move_->isChecked();
    return c;
}

}  // namespace tp
