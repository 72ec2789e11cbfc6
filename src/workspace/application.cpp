/*
 * Catches any exception thrown while Qt dispatches an event and turns it into a message.
 * `describeCurrentFailure` writes it in Russian, and `report` hands it to the reporter given to
 * `setFailureReporter`, or writes it to stderr when none is set. `installRussian` makes Russian
 * the default locale and loads Qt's own translations for it.
 */
#include "application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <exception>
#include <new>

namespace pelmark::workspace {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

void Application::setFailureReporter(std::function<void(const QString &)> reporter)
{
    m_reporter = std::move(reporter);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        report(describeCurrentFailure());
    }
    // Reached only after a caught failure: the event counts as not handled, and the program goes
    // on.
    return false;
}

QString describeCurrentFailure()
{
    try {
        // Rethrows the exception being handled, so this must be called only inside a catch block;
        // with no active exception the program terminates.
        throw;
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Не хватило памяти: действие прервано, документы остались как были.");
    } catch (const std::exception &error) {
        return QStringLiteral("Действие прервано: %1").arg(QString::fromUtf8(error.what()));
    } catch (...) {
        return QStringLiteral("Действие прервано из-за внутренней ошибки.");
    }
}

void Application::report(const QString &text) const
{
    if (m_reporter)
        m_reporter(text);
    else
        std::fprintf(stderr, "pelmark: %s\n", text.toLocal8Bit().constData());
}

bool installRussian(QCoreApplication &application)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    // Parented to the application, so an installed translator lives as long as it; one that fails
    // to load is deleted at once.
    auto *translator = new QTranslator(&application);
    // Looks in Qt's translations folder for qtbase_ plus the locale's name, for example
    // qtbase_ru.qm.
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace pelmark::workspace
