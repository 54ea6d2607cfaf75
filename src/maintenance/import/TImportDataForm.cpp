/*
 * Builds one importer window from an ImportMember row and runs an ImportRun on the folder the user
 * chose. The folder reaches `folder_` only through SetChosenFolder, which is called by the folder
 * browser and by FormActivate's preset under the home folder; only a non-empty folder enables the
 * import button. ImportDataButtonClick connects the run's progress callbacks to the caption and
 * the bar, runs it in the click itself, and returns the outcome to the click handler, which closes
 * the window only on Done and only when the member asks for it. TImport2001Form is the same window
 * on the "2001" row, with an accelerator and a default button.
 */
#include "maintenance/import/TImportDataForm.h"

#include "maintenance/import/SqliteOldData.h"

#include "core/CoreDesktop.h"
#include "core/FileInFolder.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;

TImportDataForm::TImportDataForm(qel::core::TDM& dm, const ImportMember& member, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
    , member_(member)
{
    // The object name, title and help context all come from the member's texts and topic, so each
    // earlier version gets its own window from one class.
    setObjectName(QString::fromLatin1(member.formName));
    setWindowTitle(QString::fromLatin1(member.caption));
    setProperty(qel::core::TUseHTMLHelp::HelpContextProperty, member.helpTopic);

    FindPathButton = namedButton(this, QStringLiteral("FindPathButton"), QString::fromLatin1(member.folderButton));
    PathCaption = named(new QLabel(QString::fromLatin1(member.folderLabel), this), "PathCaption");
    PathLabel = named(new QLabel(this), "PathLabel");
    PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ImportDataButton = namedButton(this, QStringLiteral("ImportDataButton"), QStringLiteral("Import data"));
    // Stays disabled until SetChosenFolder receives a non-empty folder.
    ImportDataButton->setEnabled(false);
    ProgressCaption = named(new QLabel(this), "ProgressCaption");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // Hidden until the run's start callback sizes and shows it; the hide callback hides it again.
    ProgressBar1->hide();
    // With a buddy the caption shows "&&" as one "&" and takes a single "&" as an accelerator mark.
    ProgressCaption->setBuddy(ImportDataButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FindPathButton, 0, Qt::AlignLeft);
    auto* path = new QHBoxLayout;
    path->addWidget(PathCaption);
    path->addWidget(PathLabel, 1);
    layout->addLayout(path);
    // A member without a note line gets no note labels at all.
    if (member.noteLine) {
        layout->addWidget(named(new QLabel(QStringLiteral("Note that you can only convert"), this), "NoteLabel1"));
        layout->addWidget(named(new QLabel(QString::fromLatin1(member.noteLine), this), "NoteLabel2"));
    }
    layout->addWidget(ImportDataButton, 0, Qt::AlignLeft);
    layout->addWidget(ProgressCaption);
    layout->addWidget(ProgressBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, [context = member.helpTopic] { qel::core::ShowHelpContext(context); });
    layout->addLayout(buttons);
    setMinimumWidth(460);
    // This must come after addHelpAndClose, so that the help and close buttons it adds also carry
    // the member's help topic.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setProperty(qel::core::TUseHTMLHelp::HelpContextProperty, member.helpTopic);

    connect(FindPathButton, &QPushButton::clicked, this, [this] { FindPathButtonClick(); });
    connect(ImportDataButton, &QPushButton::clicked, this, [this] {
        // Any other outcome keeps the window open, so the user can choose another folder and try
        // again.
        if (ImportDataButtonClick() == ImportRun::Outcome::Done && member_.closesWhenDone)
            accept();
    });
    // Called once here; it fills in the preset only while no folder has been chosen.
    FormActivate();
}

void TImportDataForm::SetChosenFolder(const QString& folder)
{
    folder_ = folder;
    PathLabel->setText(QDir::toNativeSeparators(folder));
    ImportDataButton->setEnabled(!folder.isEmpty());
}

void TImportDataForm::FormActivate()
{
    // A member without a preset folder, or a folder already chosen, is left as it is.
    if (!member_.presetFolder || !folder_.isEmpty())
        return;
    // Converted data, or the version's own files whose settings may be taken over.
    const QString preset = QDir::home().filePath(QString::fromLatin1(member_.presetFolder));
    // The preset is chosen as soon as either the converted file or the member's own test file is
    // found there as a regular file; otherwise the folder stays empty.
    for (const char* file : {ConvertedFileName, member_.testFile})
        if (QFileInfo(qel::core::ExistingFileInFolder(preset, QString::fromLatin1(file))).isFile()) {
            SetChosenFolder(preset);
            return;
        }
}

void TImportDataForm::FindPathButtonClick()
{
    // A cancelled choice keeps the folder chosen before.
    const QString chosen = qel::core::BrowseForFolder(QString::fromLatin1(member_.browserTitle), folder_);
    // An empty answer from the browser is not taken.
    if (!chosen.isEmpty())
        SetChosenFolder(chosen);
}

void TImportDataForm::setCaption(const QString& text)
{
    ProgressCaption->setText(text);
    // The run holds the event loop until it returns, so the caption is painted here at once rather
    // than on a later event.
    ProgressCaption->repaint();
}

ImportRun::Outcome TImportDataForm::ImportDataButtonClick()
{
    ImportRun run(dm_, member_);
    run.progress.caption = [this](const QString& text) { setCaption(text); };
    run.progress.start = [this](qint64 rows) {
        // With no rows the range would be 0..0, which a QProgressBar shows as a busy indicator;
        // qMax makes it 0..1 instead.
        ProgressBar1->setRange(0, int(qMax<qint64>(rows, 1)));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        ProgressBar1->repaint();
    };
    // The bar paints itself at once when the step shows on it: painting it for every few rows
    // cost a tenth of the import.
    run.progress.move = [this](qint64 row) { ProgressBar1->setValue(int(row)); };
    run.progress.hide = [this] { ProgressBar1->hide(); };
    const ImportRun::Outcome outcome = run.Run(folder_);
    // When the folder held nothing to import, focus returns to the folder button for the next
    // choice.
    if (outcome == ImportRun::Outcome::NotFound || outcome == ImportRun::Outcome::NotConverted)
        FindPathButton->setFocus();
    return outcome;
}


TImport2001Form::TImport2001Form(qel::core::TDM& dm, QWidget* parent)
    : TImportDataForm(dm, ImportMemberOf(QStringLiteral("2001")), parent)
{
    ImportDataButton->setText(QStringLiteral("&Import data"));
    ImportDataButton->setDefault(true);
}

} // namespace qel::maintenance
