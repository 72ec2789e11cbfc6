#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmark::workspace {

// A header the user typed or converted, as the recent list keeps it.
struct RecentCliche {
    QString text;        // lines separated by CR LF
    QDateTime time;      // when it was last kept
    QString model;       // the model it was last converted for; empty when none
    QString failedModel; // a model a later conversion failed for (a line too long); empty when none
};

// What Pelmark keeps of the headers typed into the input window, so that none is lost: the last
// 50 distinct texts (kept across restarts), and a recovery copy of the text being typed, which a
// crash or a power cut leaves behind for the next start. Both live in `folder`, written whole or
// not at all.
class ClicheStore final {
public:
    static constexpr qsizetype kMaxRecent = 50;

    explicit ClicheStore(QString folder);

    // The recent headers, newest first; a damaged list reads as empty, with `damaged()` true.
    QList<RecentCliche> recent() const;
    bool damaged() const { return m_damaged; }
    // Keeps `text` as the newest header; a text kept before moves up, and the 51st goes. `model`
    // is the model it was just converted for, `failedModel` one it just failed for (the model of
    // its last success stays); both empty when it was only typed. Empty texts are not kept, nor a
    // text larger than the list may hold. A list that cannot be read is put aside, never written
    // over. Two programs keeping headers at once keep both. False, with the reason, when the list
    // could not be written.
    bool remember(const QString &text, const QString &model, QString *error = nullptr,
                  const QString &failedModel = {});
    // Lists put aside because they could not be read, newest first.
    QStringList setAsideLists() const;

    // The recovery copy of the text being typed.
    bool keepRecoveryCopy(const QString &text, QString *error = nullptr);
    // The recovery copy; empty when there is none, and when it is damaged (not UTF-8 text, a NUL
    // in it, too large, no file), then with `damaged` set.
    QString recoveryCopy(bool *damaged = nullptr) const;
    void dropRecoveryCopy();

    QString recentPath() const;
    QString recoveryPath() const;

    // The largest list written or read: far above 50 headers of any real register.
    static constexpr qint64 kMaxListBytes = 16 << 20;

private:
    QList<RecentCliche> read() const;
    bool write(const QList<RecentCliche> &list, QString *error);

    QString m_folder;
    mutable bool m_damaged = false;
};

} // namespace pelmark::workspace
