#ifndef SAVEDFILE_H
#define SAVEDFILE_H

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <functional>

// A file written whole or not at all, and called saved only once its bytes are on the disk:
// written beside the target, every write checked, synced and its size read back before it is
// renamed over the target. QSaveFile alone is not enough: its buffered last bytes can find no
// room at commit() while commit() still says true, leaving an empty file in place of the old one.
// Folders named in the path that do not exist yet are made.
class SavedFile
{
public:
    enum class Outcome {
        Saved,
        // No room left on the file system (or the user's quota).
        DiskFull,
        // The file would pass the largest size its file system (or the process) allows.
        TooLarge,
        // Any other failure: a folder that cannot be made, no right to write, a failed rename.
        NotWritten,
    };
    // Where the file goes: the program's own data (private, as the process makes everything), or
    // a place the merchant chose, where new folders and a new file get the desktop's usual mode.
    enum class Place { ProgramData, MerchantChoice };

    explicit SavedFile(const QString &path, Place place = Place::ProgramData);
    ~SavedFile();
    SavedFile(const SavedFile &) = delete;
    SavedFile &operator=(const SavedFile &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // Puts the file in place; nothing is left beside it on failure.
    Outcome commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    Outcome outcome() const { return m_outcome; }
    QString errorString() const { return m_error; }
    QString path() const { return m_path; }

    // open, write and commit in one.
    static Outcome save(const QString &path,
                        const QByteArray &bytes,
                        Place place = Place::ProgramData,
                        QString *error = nullptr);
    // The outcome an errno of a write, a sync or a close means.
    static Outcome outcomeOf(int error);
    // What the merchant reads when a save of a file of theirs failed.
    static QString failureText(Outcome outcome);
    // Makes folder and the missing folders above it as a save into it would.
    static bool makeFolder(const QString &folder, Place place);

    // QSettings writes through QSaveFile too: after sync(), reads the file again, past the
    // settings cache of the process, and checks that every key holds what was set.
    static bool settingsReached(QSettings &settings);
    // Changes a settings file as a whole: the change is made and checked on a copy beside it,
    // which then takes its place as save() does. On a full disk QSettings' own write can leave
    // an empty file in place of the old one; here any failure leaves the file as it was.
    static Outcome changeSettings(const QString &path,
                                  QSettings::Format format,
                                  const std::function<void(QSettings &)> &change,
                                  QString *error = nullptr);
    // What the merchant reads when a settings file could not be changed: the full disk when
    // its file system has no room left.
    static QString settingsFailureText(const QString &file);

private:
    bool fail(Outcome outcome, int error);
    bool makeFolders(const QString &folder);

    QString m_path;
    QString m_target;
    QByteArray m_temporary;
    Place m_place;
    int m_fd = -1;
    qint64 m_written = 0;
    Outcome m_outcome = Outcome::NotWritten;
    QString m_error;
};

#endif // SAVEDFILE_H
