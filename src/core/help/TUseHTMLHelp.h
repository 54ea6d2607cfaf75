#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

namespace qel::core {

// Every help request of the program ends here. Requests keep the classic help commands and context
// numbers; each is turned into a topic page beside the current help file and opened through the
// desktop. The topic pages of help file "<folder>/QEL2009.chm" (or ".hlp") live in "<folder>/QEL2009/":
// "<context>.html" per context number, "keywords.html" for the index, "index.html" as default topic.
class TUseHTMLHelp : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(TUseHTMLHelp)

public:
    // Classic help commands.
    static constexpr int HELP_CONTEXT = 1;
    static constexpr int HELP_QUIT = 2;
    static constexpr int HELP_CONTEXTPOPUP = 8;
    static constexpr int HELP_KEY = 257;

    // What a classic command becomes.
    enum class HtmlHelpCommand { DisplayTopic, DisplayIndex, HelpContext, CloseAll };

    struct HtmlHelpRequest {
        HtmlHelpCommand command = HtmlHelpCommand::DisplayTopic;
        QVariant data; // context number, keyword, or nothing
    };

    // Property a window or control carries to answer F1 with its help context.
    static constexpr const char* HelpContextProperty = "HelpContext";

    using Opener = std::function<bool(const QUrl&)>;

    explicit TUseHTMLHelp(QObject* parent = nullptr);
    ~TUseHTMLHelp() override;

    static HtmlHelpRequest Translate(int command, const QVariant& data);
    // The page a request opens; empty for CloseAll, which opens nothing.
    static QUrl TopicUrl(const QString& helpFile, const HtmlHelpRequest& request);

    // Answers a help request; always reports it as handled. When the topic page is not installed,
    // or the desktop cannot open it, the user is told so.
    bool HtmlHelpHook(int command, const QVariant& data);

    QString HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString& file) { helpFile_ = file; }

    // Tests replace the desktop with a recorder.
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString helpFile_ = QStringLiteral("QEL2009.hlp");
    Opener opener_;
};

// The program's help hook: created on first use, installed as F1 handler of the application.
TUseHTMLHelp& HTMLHelp();

// A help request for one context number (Help buttons of the windows).
void ShowHelpContext(int context);

} // namespace qel::core
