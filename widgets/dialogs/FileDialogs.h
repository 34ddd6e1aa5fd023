#ifndef FILEDIALOGS_H
#define FILEDIALOGS_H

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// The program's file choosers: Qt's own dialog with Chinese dates and filter names, opening in
// the given folder, else the last one used, else Documents (never the folder the program was
// started from). Filters name their kind in Chinese: "图片文件 (*.png *.jpg)".
class FileDialogs
{
public:
    static QString openFile(QWidget *parent,
                            const QString &caption,
                            const QString &filter,
                            const QString &dir = QString());
    static QStringList openFiles(QWidget *parent,
                                 const QString &caption,
                                 const QString &filter,
                                 const QString &dir = QString());
    // The file the merchant chose to write; a typed name without the chosen filter's suffix
    // gets it before the dialog's own replace question, which so asks about the real file.
    static QString saveFile(QWidget *parent,
                            const QString &caption,
                            const QString &filter,
                            const QString &dir = QString());
    // path with the first suffix of filter ("csv文件 (*.csv)": ".csv") when its name matches
    // none of the filter's patterns; unchanged under "*" or no filter.
    static QString withFilterSuffix(const QString &path, const QString &filter);
    // Tells the merchant where a file chosen here was written.
    static QString savedText(const QString &path);
    static void tellSaved(const QString &path);

    // Where a dialog opens for the given folder or file (empty: the last one used, else
    // Documents).
    static QString startFolder(const QString &dir = QString());
    // Makes the dialog Qt's own with Chinese dates; for the folder choosers built elsewhere.
    static void dress(QFileDialog *dialog);
    // Where a save of the merchant's own file opens: the folder of the last save, else
    // Documents.
    static QString saveStartFolder();
    // Remembers the folder of a chosen path as the next start.
    static void remember(const QString &path);

private:
    static QStringList run(QFileDialog *dialog);
};

#endif // FILEDIALOGS_H
