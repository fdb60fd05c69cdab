// What the error hooks print: one line for a toolkit warning, the program's own lines as they are
// written, and a stack only when BK_TRACE=1 asks for it.

#include "core/error_hooks.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace bk {
namespace {

struct Printed {
    QStringList lines;
    bool hasStack = false;
};

// Runs one message through freshly installed hooks and returns what reached stderr. BK_TRACE is
// set or cleared before the hooks are installed and stays so until the output is collected, so a
// value from the caller's environment has no effect.
template <typename Emit> Printed printedBy(Emit emitMessages, bool trace) {
    if (trace)
        qputenv("BK_TRACE", "1");
    else
        qunsetenv("BK_TRACE");
    installErrorHooks();
    ::testing::internal::CaptureStderr();
    emitMessages();
    const QString out = QString::fromStdString(::testing::internal::GetCapturedStderr());
    // Puts Qt's own handler back, so later tests in the same process do not print through the
    // hooks.
    qInstallMessageHandler(nullptr);
    qunsetenv("BK_TRACE");
    Printed p;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Stack:"))) {
            p.hasStack = true;
            // What follows is stack text, which differs between builds and machines, so only the
            // fact that it came is kept.
            break;
        }
        p.lines << line;
    }
    return p;
}

TEST(ErrorHooks, OneLineEachAndAStackOnlyWhenAsked) {
    struct Case {
        const char *what;
        std::function<void()> emitMessage;
        QString line;
    };
    // A category is printed only when the message names one of its own; the line logged under
    // logGame passes without any prefix.
    const Case cases[] = {
        {"a toolkit warning", [] { qWarning("a binding loop"); },
         QStringLiteral("[bible_kelvora] UI toolkit error: a binding loop")},
        {"a toolkit warning with its category",
         [] { QMessageLogger(nullptr, 0, nullptr, "qt.qml.binding").warning("undefined"); },
         QStringLiteral("[bible_kelvora] UI toolkit error: qt.qml.binding: undefined")},
        {"a runtime error", [] { reportRuntimeError(QStringLiteral("cannot play x.mp3"), logAudio()); },
         QStringLiteral("[bible_kelvora] Runtime error: cannot play x.mp3")},
        {"a line of the program",
         [] {
             // Without nospace() QDebug would put a space between the two pieces and the line
             // would have two after the colon.
             qCWarning(logGame).noquote().nospace() << "Boot error: "
                                                    << "Need more";
         },
         QStringLiteral("Boot error: Need more")},
    };
    for (const Case &c : cases) {
        const Printed plain = printedBy(c.emitMessage, false);
        // The whole list is compared, so an extra line fails as well as a wrong one.
        EXPECT_EQ(plain.lines, QStringList{c.line}) << c.what;
        EXPECT_FALSE(plain.hasStack) << c.what;
    }
#if defined(__GLIBC__)
    // Asked for only with glibc, so a platform that prints no stack does not fail here.
    const Printed traced = printedBy([] { reportRuntimeError(QStringLiteral("boom")); }, true);
    EXPECT_EQ(traced.lines, QStringList{QStringLiteral("[bible_kelvora] Runtime error: boom")});
    EXPECT_TRUE(traced.hasStack) << "BK_TRACE=1 prints the stack";
#endif
}

} // namespace
} // namespace bk
