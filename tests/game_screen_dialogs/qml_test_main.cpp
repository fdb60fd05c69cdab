// Qt Quick Test entry for the game screen's dialogs and keyboard: the BibleKelvora modules, and a
// FakeClock installed as the view clock that the tests move with `TestClock.advance(ms)`.

#include "fake_clock.h"

#include <QObject>
#include <QQmlEngine>
#include <QtPlugin>
#include <QtQuickTest>

#include <memory>

class TestClock : public QObject {
    Q_OBJECT
public:
    explicit TestClock(std::shared_ptr<bk::FakeClock> clock) : _clock(std::move(clock)) {}
    Q_INVOKABLE void advance(int ms) { _clock->advance(bk::Ms(ms)); }
    Q_INVOKABLE int activeTimers() const { return _clock->activeTimers(); }

private:
    std::shared_ptr<bk::FakeClock> _clock;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        if (_clock) return; // each test file has its own engine; the clock is shared
        _clock = std::make_shared<bk::FakeClock>();
        bk::setViewClock(_clock);
        qmlRegisterSingletonType<TestClock>(
            "BkTest", 1, 0, "TestClock",
            [clock = _clock](QQmlEngine *, QJSEngine *) -> QObject * { return new TestClock(clock); });
    }
    void cleanupTestCase() { bk::setViewClock(nullptr); }

private:
    std::shared_ptr<bk::FakeClock> _clock;
};

QUICK_TEST_MAIN_WITH_SETUP(game_screen_dialogs, Setup)

#include "qml_test_main.moc"
