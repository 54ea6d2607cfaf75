/*
 * prompts() returns the installed Prompts override, or else a static QtPrompts; PromptsOverride
 * saves and restores the pointer, so overrides nest. QtPrompts puts Qt message boxes, RefusalBox,
 * file dialogs and input dialogs over the active window, passing every message through
 * displayText. A confirm with only OK becomes a non-modal advice and answers Ok at once. The free
 * functions escapeAnswer, defaultAnswer and offers settle which answer each button set gives on
 * Escape and by default, and setHelpHandler holds the process-wide function that the Help buttons
 * call.
 */
#include "platform/ui/Prompts.h"

#include "platform/text/ProcessState.h"
#include "platform/ui/RefusalBox.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace qel::ui {

namespace {

// Not owned: it points at the replacement of the innermost PromptsOverride still alive.
Prompts* installed = nullptr;
// While empty, a Help button does nothing.
std::function<void(int)> helpHandler;

// The reset drops the pointer, and the second function reports an override still installed.
const qel::text::ProcessState promptsState("ui::PromptsOverride", [] { installed = nullptr; }, [] {
    return installed ? std::optional<QString>(QStringLiteral("a prompt service installed by a scope that has not ended"))
                     : std::nullopt;
});
const qel::text::ProcessState helpHandlerState("ui::setHelpHandler", [] { helpHandler = {}; });

// The default prompt service: modal Qt message boxes and file dialogs over the active window.
class QtPrompts final : public Prompts {
public:
    void warning(const QString& caption, const QString& text) override;
    void information(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    void refusal(const QString& caption, const QString& text) override;
    bool askIrreversibleWhileTyping(const QString& caption, const QString& text) override;
    Answer confirm(const QString& caption, const QString& text, Buttons buttons,
                   MessageKind icon, int helpContext, Stake stake) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& startFolder,
                                          const QString& filters) override;
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& start,
                                          const QString& filters) override;
    std::optional<QString> askText(const QString& caption, const QString& label,
                                   const QString& initial) override;
};

// Null when no window of the program is active; the boxes then have no parent.
QWidget* owner()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

void show(MessageKind kind, const QString& caption, const QString& text)
{
    QMessageBox box(iconOf(kind), caption, displayText(text), QMessageBox::Ok, owner());
    // A message may carry what the user typed (a refused save): it can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Modal: returns once OK is pressed or the box is closed.
    box.exec();
}

// A non-zero help context adds a Help button that opens that topic and keeps the box on screen.
void addHelpButton(QMessageBox& box, int helpContext)
{
    if (helpContext == 0)
        return;
    QPushButton* help = box.addButton(QMessageBox::Help);
    // Removes the box's own handling of the click, so Help does not close the box.
    help->disconnect();
    // The box is the context, so the connection ends with it.
    QObject::connect(help, &QPushButton::clicked, &box, [helpContext] {
        if (helpHandler)
            helpHandler(helpContext);
    });
}

// An advice asks nothing: it comes up beside the window without taking the keyboard focus, so that
// the keys typed meanwhile go on landing where the focus shows, and stays until its OK.
void advise(MessageKind icon, const QString& caption, const QString& text, int helpContext)
{
    QWidget* typingIn = owner();
    auto* box = new QMessageBox(iconOf(icon), caption, displayText(text), QMessageBox::Ok, typingIn);
    // Nobody keeps the pointer, so the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    box->setObjectName(QStringLiteral("Advice"));
    addHelpButton(*box, helpContext);
    box->show();
    // Not every platform leaves the activation where it was: the window being typed in keeps it.
    if (typingIn)
        typingIn->activateWindow();
}

} // namespace

void QtPrompts::warning(const QString& caption, const QString& text)
{
    show(MessageKind::Warning, caption, text);
}

void QtPrompts::information(const QString& caption, const QString& text)
{
    show(MessageKind::Information, caption, text);
}

void QtPrompts::error(const QString& caption, const QString& text)
{
    show(MessageKind::Error, caption, text);
}

void QtPrompts::refusal(const QString& caption, const QString& text)
{
    RefusalBox box(caption, displayText(text), owner());
    box.exec();
}

bool QtPrompts::askIrreversibleWhileTyping(const QString& caption, const QString& text)
{
    RefusalBox box(caption, displayText(text), owner(), RefusalBox::Offers::YesNo);
    return box.exec() == QMessageBox::Yes;
}

Answer QtPrompts::confirm(const QString& caption, const QString& text, Buttons buttons,
                          MessageKind icon, int helpContext, Stake stake)
{
    QMessageBox::StandardButtons set;
    // Escape answers Cancel unless the set has none: No for YesNo, Ok for Ok.
    QMessageBox::StandardButton escape = QMessageBox::Cancel;
    switch (buttons) {
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case Buttons::YesCancel: set = QMessageBox::Yes | QMessageBox::Cancel; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::Ok:
        set = QMessageBox::Ok;
        escape = QMessageBox::Ok;
        break;
    }
    // Only OK asks nothing, so the user is advised and Ok is returned without waiting.
    if (buttons == Buttons::Ok) {
        advise(icon, caption, text, helpContext);
        return Answer::Ok;
    }
    QMessageBox box(iconOf(icon), caption, displayText(text), set, owner());
    box.setEscapeButton(escape);
    // For YesNo, an irreversible stake makes No the default, so Enter does what Escape does;
    // otherwise Yes is the default.
    box.setDefaultButton(buttonOf(defaultAnswer(buttons, stake)));
    addHelpButton(box, helpContext);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    // Cancel, and closing the box by its frame, land here and give the set's escape answer.
    default: return escapeAnswer(buttons);
    }
}

std::optional<QString> QtPrompts::chooseFolder(const QString& caption, const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(owner(), caption, startFolder);
    // The dialog returns an empty name when it is cancelled.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QString> QtPrompts::chooseOpenFile(const QString& caption, const QString& startFolder,
                                                 const QString& filters)
{
    const QString file = QFileDialog::getOpenFileName(owner(), caption, startFolder, filters);
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

namespace {

// The extension a file type names first ("PDF files (*.pdf)" gives "pdf"); none for "*".
QString suffixOf(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    // "All files (*)" has no "*." followed by letters, so no suffix is added; "Images (*.png
    // *.jpg)" gives "png".
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

std::optional<QString> QtPrompts::chooseSaveFile(const QString& caption, const QString& start,
                                                 const QString& filters)
{
    QFileDialog dialog(owner(), caption, start, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the file type's, before the question whether to
    // replace a file of that name.
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    // Choosing another file type changes the suffix added to a bare name.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The dialog is in save mode, so it names a single file.
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPrompts::askText(const QString& caption, const QString& label,
                                          const QString& initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner(), caption, displayText(label), QLineEdit::Normal,
                                               initial, &ok);
    // ok is false only when cancelled; an accepted empty text is returned as an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}


// What Escape answers: No for YesNo, Ok for Ok, and Cancel for every set that has a Cancel.
Answer escapeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo: return Answer::No;
    case Buttons::Ok: return Answer::Ok;
    default: return Answer::Cancel;
    }
}

Answer defaultAnswer(Buttons buttons, Stake stake)
{
    // An irreversible step defaults to the safe answer, so Enter cannot take the step by accident.
    if (stake == Stake::Irreversible)
        return escapeAnswer(buttons);
    switch (buttons) {
    case Buttons::OkCancel:
    case Buttons::Ok: return Answer::Ok;
    // The sets that start with Yes default to Yes.
    default: return Answer::Yes;
    }
}

bool offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    // YesNoCancel offers every answer but Ok.
    case Buttons::YesNoCancel: return answer != Answer::Ok;
    case Buttons::YesCancel: return answer == Answer::Yes || answer == Answer::Cancel;
    case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::Ok: return answer == Answer::Ok;
    }
    return false;
}

QString displayText(const QString& text)
{
    QString shown = text;
    // \r\n is replaced first, so "a\r\nb" becomes "a\nb"; the other order would leave "a\n\nb".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void setHelpHandler(std::function<void(int)> handler)
{
    // An empty function leaves Help buttons without effect.
    helpHandler = std::move(handler);
}

Prompts& prompts()
{
    if (installed)
        return *installed;
    // Built on the first call that finds no override installed.
    static QtPrompts qtPrompts;
    return qtPrompts;
}

// The previous pointer, possibly null, comes back when this override ends.
PromptsOverride::PromptsOverride(Prompts& replacement) : previous_(installed)
{
    installed = &replacement;
}

PromptsOverride::~PromptsOverride()
{
    installed = previous_;
}

} // namespace qel::ui
