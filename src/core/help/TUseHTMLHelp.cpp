/*
 * Turns classic help commands and context numbers into HTML topic pages beside the help file and
 * opens them through a swappable opener, which defaults to the desktop. The same object is an
 * application-wide event filter that answers F1 with the nearest help context on the focused
 * widget or its parents. The program shares one instance, made lazily by HTMLHelp();
 * ShowHelpContext and the F1 filter both end in HtmlHelpHook, which builds the URL with Translate
 * and TopicUrl.
 */
#include "TUseHTMLHelp.h"

#include "platform/text/ProcessState.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace qel::core {

namespace {

const QString HelpCaption = QStringLiteral("QEL Help");

// Made at its first use; it answers F1 from then on.
std::optional<TUseHTMLHelp>& helpHook()
{
    // The instance is made only on first use. If that happens before the QApplication exists, its
    // constructor installs no F1 filter, and nothing installs one later.
    static std::optional<TUseHTMLHelp> hook;
    return hook;
}

// The reset destroys the hook, which removes its event filter; the next HTMLHelp() makes a fresh
// one with the default help file.
const qel::text::ProcessState helpHookState("HTMLHelp()", [] { helpHook().reset(); });

} // namespace

TUseHTMLHelp::TUseHTMLHelp(QObject* parent)
    : QObject(parent)
    , opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
    if (qApp)
        qApp->installEventFilter(this);
}

TUseHTMLHelp::~TUseHTMLHelp()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

TUseHTMLHelp::HtmlHelpRequest TUseHTMLHelp::Translate(int command, const QVariant& data)
{
    // A context popup opens the same page as a plain context; any unknown command falls back to
    // the default topic.
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        return {HtmlHelpCommand::HelpContext, data};
    case HELP_KEY:
        return {HtmlHelpCommand::DisplayIndex, data};
    case HELP_QUIT:
        return {HtmlHelpCommand::CloseAll, QVariant(0)};
    default:
        return {HtmlHelpCommand::DisplayTopic, QVariant(0)};
    }
}

QUrl TUseHTMLHelp::TopicUrl(const QString& helpFile, const HtmlHelpRequest& request)
{
    const QFileInfo file(helpFile);
    // Example: "/x/QEL2009.hlp" with context 42 gives "/x/QEL2009/42.html"; a relative help file
    // resolves against the current directory.
    const QString folder = file.absolutePath() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('/');
    switch (request.command) {
    case HtmlHelpCommand::HelpContext:
        return QUrl::fromLocalFile(folder + QString::number(request.data.toInt()) + QStringLiteral(".html"));
    case HtmlHelpCommand::DisplayIndex: {
        QUrl url = QUrl::fromLocalFile(folder + QStringLiteral("keywords.html"));
        const QString keyword = request.data.toString();
        if (!keyword.isEmpty())
            url.setFragment(keyword);
        return url;
    }
    case HtmlHelpCommand::DisplayTopic:
        return QUrl::fromLocalFile(folder + QStringLiteral("index.html"));
    case HtmlHelpCommand::CloseAll:
        break; // pages opened in the desktop's browser are its to close
    }
    return {};
}

bool TUseHTMLHelp::HtmlHelpHook(int command, const QVariant& data)
{
    const QUrl url = TopicUrl(helpFile_, Translate(command, data));
    // CloseAll gives an empty URL, so it opens and says nothing but still counts as handled.
    if (url.isEmpty() || !opener_)
        return true;
    // The help pages are installed apart from the program; a missing page is said, not ignored.
    const QString page = url.toLocalFile();
    if (!QFileInfo(page).isFile())
        qel::ui::prompts().information(HelpCaption, QStringLiteral("The help page for this topic is not installed:\r\r%1").arg(page));
    else if (!opener_(url))
        qel::ui::prompts().information(HelpCaption, QStringLiteral("The help page could not be opened:\r\r%1").arg(page));
    return true;
}

bool TUseHTMLHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    // The key reaches the filter once per widget on its way up; answer it at the focus widget only.
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget, the first widget the key reaches whose chain has a context consumes
    // it.
    if (watched != focus && !(focus == nullptr && watched->isWidgetType()))
        return false;
    // Walks up to the nearest object with a positive context; zero, negative or missing values are
    // skipped, and with none found F1 passes on.
    for (QObject* o = watched; o; o = o->parent()) {
        const QVariant context = o->property(HelpContextProperty);
        if (context.isValid() && context.toInt() > 0)
            return HtmlHelpHook(HELP_CONTEXT, context.toInt());
    }
    return false;
}

TUseHTMLHelp& HTMLHelp()
{
    std::optional<TUseHTMLHelp>& hook = helpHook();
    if (!hook)
        hook.emplace();
    return *hook;
}

void ShowHelpContext(int context)
{
    HTMLHelp().HtmlHelpHook(TUseHTMLHelp::HELP_CONTEXT, context);
}

} // namespace qel::core
