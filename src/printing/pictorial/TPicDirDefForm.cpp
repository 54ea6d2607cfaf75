/*
 * Runs a dialog where the user walks the households of the family table, gives each a picture file
 * and types a caption into a detail caption table. The constructor only builds widgets. The first
 * show calls FormActivate, which saves the family table's state, opens both tables and binds the
 * caption editor. Closing goes through done, which asks about unsaved caption typing and then
 * calls FormClose; FormClose posts leftover edits, closes the caption table and restores the
 * family table. The active_ flag pairs activation with closing so each runs once per opening,
 * whichever of done or the destructor reaches FormClose first.
 */
#include "printing/pictorial/TPicDirDefForm.h"

#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "core/schema/CommonNames.h"
#include "members/pictures/PictureFile.h"
#include "members/pictures/PictureView.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"
#include "platform/db/Permissions.h"
#include "platform/db/TableStateGuard.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::printing {

using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::PicFileField;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The help context number is used both as the dialog's property and by the Help button's handler,
// so the two stay in step only through this one constant.
constexpr int PicDirDefHelp = 540;
// The picture types the view can show.
const QString PictureFilters = QStringLiteral(
    "Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;JPG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp);;"
    "GIF (*.gif);;TIF (*.tif *.tiff)");

} // namespace

TPicDirDefForm::TPicDirDefForm(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("PicDirDefForm"));
    setWindowTitle(QStringLiteral("Pictorial directory definition"));
    setProperty(TUseHTMLHelp::HelpContextProperty, PicDirDefHelp);

    Families = new SearchingList(QStringLiteral("Enter family name for search..."), this);
    Families->NamesList()->setObjectName(QStringLiteral("FamilyList"));

    auto* view = named(new QGroupBox(QStringLiteral(" Families to view "), this), "FamiliesToView");
    rbAll = named(new QRadioButton(QStringLiteral("All families"), view), "rbAll");
    rbFamsWithPic = named(new QRadioButton(QStringLiteral("Families with a picture"), view), "rbFamsWithPic");
    rbFamsWithNoPic = named(new QRadioButton(QStringLiteral("Families with no picture"), view), "rbFamsWithNoPic");
    // Starting on "All families" matches FormActivate, which switches the family table's filter
    // off.
    rbAll->setChecked(true);
    auto* views = new QButtonGroup(this);
    auto* viewLayout = new QVBoxLayout(view);
    // Buttons get ids 0, 1, 2 in list order, and ShowFamilies reads those ids as all, with a
    // picture, without one, so reordering this list changes what each button filters.
    int which = 0;
    for (QRadioButton* button : {rbAll, rbFamsWithPic, rbFamsWithNoPic}) {
        views->addButton(button, which++);
        viewLayout->addWidget(button);
    }
    connect(views, &QButtonGroup::idClicked, this, [this](int id) { ShowFamilies(id); });

    auto* captionBox = named(new QGroupBox(QStringLiteral("Family Caption Override"), this), "CaptionBox");
    FamCaption = named(new QPlainTextEdit(captionBox), "FamCaption");
    // Tab moves focus out of the caption instead of typing a tab character into it.
    FamCaption->setTabChangesFocus(true);
    CaptionNavigator = named(new RecordNavigator(captionBox), "CaptionNavigator");
    // The caption row follows the household chosen in the list, so only the buttons that act on
    // that one row are shown.
    CaptionNavigator->setVisibleButtons({RecordNavigator::nbDelete, RecordNavigator::nbEdit, RecordNavigator::nbPost,
                                         RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    auto* captionLayout = new QVBoxLayout(captionBox);
    captionLayout->addWidget(FamCaption);
    captionLayout->addWidget(CaptionNavigator);

    auto* pictureBox = named(new QGroupBox(QStringLiteral(" Define/review family picture "), this), "PictureBox");
    DispImage = named(new PictureView(pictureBox), "DispImage");
    DispImage->setMinimumSize(240, 200);
    FindPictureButton = namedButton(pictureBox, "FindPictureButton", QStringLiteral("Find picture"));
    SavePictureButton = namedButton(pictureBox, "SavePictureButton", QStringLiteral("&Save picture"));
    ClearPictureButton = namedButton(pictureBox, "ClearPictureButton", QStringLiteral("&Clear picture"));
    // Saving stores the picture chosen; with none chosen there is nothing to save.
    SavePictureButton->setEnabled(false);
    // A group that may not change the households' pictures finds their buttons off.
    if (!qel::db::MayPost(dm_.QELDatabase(), dm_.tbFamilyInfo->definition().name, {PicFileField}))
        for (QPushButton* changing : {FindPictureButton, ClearPictureButton})
            changing->setEnabled(false);
    connect(FindPictureButton, &QPushButton::clicked, this, &TPicDirDefForm::FindPictureClick);
    connect(SavePictureButton, &QPushButton::clicked, this, &TPicDirDefForm::SavePictureClick);
    connect(ClearPictureButton, &QPushButton::clicked, this, &TPicDirDefForm::ClearPictureClick);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(FindPictureButton);
    pictureButtons->addWidget(SavePictureButton);
    pictureButtons->addWidget(ClearPictureButton);
    auto* pictureLayout = new QVBoxLayout(pictureBox);
    pictureLayout->addWidget(DispImage, 1);
    pictureLayout->addLayout(pictureButtons);
    // Both panes show and change the household the list chose.
    Families->SetFollowers({pictureBox, captionBox});


    auto* left = new QVBoxLayout;
    left->addWidget(Families, 1);
    left->addWidget(view);
    auto* right = new QVBoxLayout;
    right->addWidget(pictureBox, 1);
    right->addWidget(captionBox);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Close takes the Accept role, so closing runs done(), which gives the user the chance to keep
    // or drop caption typing before the tables are put back.
    qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(PicDirDefHelp); },
        {.closeText = QStringLiteral("Close"),
         .closeRole = qel::ui::CloseRole::Accept});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(760, 520);

    // The signal carries a path; an empty one clears the view through showPictureFile.
    connect(&RuleRequests(), &RecordRulesNotifier::PicDirPictureChanged, this,
            [this](const QString& file) { showPictureFile(file); });
}

TPicDirDefForm::~TPicDirDefForm()
{
    // A dialog destroyed without done() still restores the family table here; after done() this
    // call does nothing because active_ is already false.
    FormClose();
}

Table& TPicDirDefForm::family() const
{
    return *dm_.tbFamilyInfo;
}

Table& TPicDirDefForm::captions() const
{
    return *dm_.tbPicDir;
}

// Activation happens on the first show after a close; later shows while active leave the tables
// untouched.
void TPicDirDefForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!active_)
        FormActivate();
}

void TPicDirDefForm::done(int result)
{
    // The prompt is only offered while active; when SettleTypedRows returns false, this returns
    // early and the dialog stays open.
    if (active_ && !qel::ui::SettleTypedRows(*this, {&captions()}, windowTitle(),
                                             QStringLiteral("Save the changes to this family's caption?")))
        return;
    FormClose();
    QDialog::done(result);
}

// Calling this while already active does nothing.
void TPicDirDefForm::FormActivate()
{
    if (active_)
        return;
    Table& rows = family();
    // The guard is taken before the index, filter or current row change, so that resetting it in
    // FormClose brings back exactly what the rest of the program had.
    keptFamily_ = std::make_unique<qel::db::TableStateGuard>(rows);
    // active_ is set before opening is attempted, so a failed open still leads FormClose to
    // restore the family table.
    active_ = true;
    Program().ActiveModule = amPicDirDef;
    // When this fails, the list, binder and navigator stay unbound, but showCurrent still runs and
    // clears the picture if the family table did not open.
    const bool ready = qel::ui::runShowingErrors(windowTitle(), [&] {
        if (!rows.isOpen())
            rows.open();
        rows.setIndexName(schema::FamilyNameOrder);
        rows.setFiltered(false);
        rows.first();
        if (!captions().isOpen())
            captions().open();
    });
    if (ready) {
        Families->setDataset(rows, {QStringLiteral("Family Name")});
        Families->NamesList()->setColumnWidthChars(0, 40);
        // The binder lives for one activation; FormClose deletes it, so a second activation builds
        // a fresh one.
        binder_ = new qel::ui::FieldBinder(captions(), this);
        binder_->bind(FamCaption, QStringLiteral("Name Definition"));
        // After the binder has put the text into the row.
        connect(FamCaption, &QPlainTextEdit::textChanged, this, [this] { captionTyped(); });
        CaptionNavigator->setTable(&captions());
    }
    // The list starts on the first household by name, and its picture shows at once.
    showCurrent();
    Families->FocusSearch();
}

void TPicDirDefForm::FormClose()
{
    // Calling this while inactive does nothing.
    if (!active_)
        return;
    active_ = false;
    if (binder_) {
        // The form's handler is detached before the binder goes, so posting the caption below
        // cannot re-enter captionTyped.
        disconnect(FamCaption, &QPlainTextEdit::textChanged, this, nullptr);
        delete binder_;
        binder_ = nullptr;
    }
    CaptionNavigator->setTable(nullptr);
    qel::ui::runShowingErrors(windowTitle(), [this] {
        // Any edit still open is posted without asking, since done() has already asked; a close by
        // the destructor keeps the typing this way.
        if (captions().isEditing())
            captions().post();
    });
    if (captions().isOpen())
        captions().close();
    // The caption table is closed before this point, so only the family table's state is brought
    // back here.
    keptFamily_.reset(); // the family table's filter, order and row as they were
    Program().ActiveModule = amMainWindow;
}

// which 0 switches the filter off; 1 keeps rows whose picture field is not empty; any other value
// keeps rows where it is empty.
void TPicDirDefForm::ShowFamilies(int which)
{
    Table& rows = family();
    qel::ui::runShowingErrors(windowTitle(), [&] {
        if (which == 0) {
            rows.setFiltered(false);
            return;
        }
        // A name set counts as a picture even when its file is missing: the directory would try it.
        rows.setFilter(Filter::where(PicFileField, which == 1 ? Op::IsNotEmpty : Op::IsEmpty));
        rows.setFiltered(true);
    });
    // Filtering can move the current row, so the picture is refreshed to match.
    showCurrent();
}

void TPicDirDefForm::showCurrent()
{
    const Table& rows = family();
    if (!rows.isOpen() || rows.isEmpty()) {
        DispImage->ClearPicture();
        return;
    }
    // A stored name that PictureFilePath gives no path for becomes an empty path, which clears the
    // view.
    showPictureFile(PictureFilePath(Program().PicturesFolder, rows.value(PicFileField).toString()).value_or(QString()));
}

void TPicDirDefForm::showPictureFile(const QString& path)
{
    if (path.isEmpty())
        DispImage->ClearPicture();
    else
        DispImage->ShowFile(path); // empty, or saying why, when the file shows no picture
}

void TPicDirDefForm::captionTyped()
{
    // Runs after each change to the caption text.
    Table& rows = captions();
    // A household without a caption row gets one as soon as the user types.
    if (rows.state() != qel::db::DatasetState::Insert)
        return;
    // The caption is the chosen household's; with none chosen it is no one's.
    if (Families->MatchesNobody()) {
        // The row that typing started is dropped, so no caption is saved without a household.
        rows.cancel();
        return;
    }
    qel::ui::runShowingErrors(windowTitle(), [&] {
        rows.fieldByName(QStringLiteral("Family ID Num")).setValue(family().value(QStringLiteral("Family ID Num")));
        rows.fieldByName(QStringLiteral("Family Name")).setValue(family().value(QStringLiteral("Family Name")));
        // Posting stores the new row with the household's ID and name; editing it again straight
        // away sends further typing into this same row instead of starting another insert.
        rows.post();
        rows.edit();
    });
}

void TPicDirDefForm::FindPictureClick()
{
    // With no household matched, there is nothing for the picture to belong to.
    if (Families->MatchesNobody())
        return;
    const auto chosen = qel::ui::prompts().chooseOpenFile(QStringLiteral("Find picture"), Program().PicturesFolder, PictureFilters);
    // A cancelled or empty choice keeps the previous choice and the current view.
    if (!chosen || chosen->isEmpty())
        return;
    ChosenPicture = *chosen;
    // The busy cursor lasts until the preview is loaded, when the guard goes out of scope.
    const qel::ui::HourglassCursor wait;
    showPictureFile(ChosenPicture);
    SavePictureButton->setEnabled(true);
}

void TPicDirDefForm::SavePictureClick()
{
    // Nothing is saved until Find picture has chosen a file, while the table is empty, or when the
    // list matches nobody.
    if (ChosenPicture.isEmpty() || family().isEmpty() || Families->MatchesNobody())
        return;
    // The picture-file field's width and the dialog title go along; when no name comes back, the
    // household's row is left unchanged.
    const std::optional<QString> name =
        KeepPictureInFolder(ChosenPicture, family().fieldByName(PicFileField).def().width, windowTitle());
    if (!name)
        return;
    writePicFile(*name);
    // Re-reading the stored name shows the picture as kept in the folder rather than the file
    // chosen.
    showCurrent();
}

void TPicDirDefForm::ClearPictureClick()
{
    if (family().isEmpty() || Families->MatchesNobody())
        return;
    // An empty name removes the household's picture; the view is cleared directly because no file
    // is left to show.
    writePicFile(QString());
    DispImage->ClearPicture();
}

void TPicDirDefForm::writePicFile(const QString& name)
{
    // A failed write is reported under the dialog's title rather than leaving this handler.
    qel::ui::runShowingErrors(windowTitle(), [&] { WritePicFile(family(), name); });
}

} // namespace qel::printing
