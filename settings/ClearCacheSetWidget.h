#ifndef CLEARCACHESETWIDGET_H
#define CLEARCACHESETWIDGET_H

#include <QStringList>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QVariantAnimation;

// Bytes under a path (a file's own size); hidden entries and links are not counted.
qint64 dirFileSize(const QString &path);
// Removes what a folder holds (hidden entries stay); links go as entries, never followed.
bool clearDirContents(const QString &path);
// Removes a folder with everything in it, and nothing above it.
bool delDir(const QString &path);

// The state tip of the cache page: an icon that may rotate, and a text.
class IconLabelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IconLabelWidget(QWidget *parent = nullptr);

    void setText(const QString &icon, const QString &text, bool rotate);
    QString text() const { return m_text; }
    bool isRotating() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onAnimaValueChanged(QVariant value);

private:
    QString m_icon;
    QString m_text;
    qreal m_angle = 0;
    QVariantAnimation *m_rotation = nullptr;
};

// "清理缓存": the size of the account's cached pictures and files, and their cleaning.
class ClearCacheSetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ClearCacheSetWidget(QWidget *parent = nullptr);

    QStringList cacheFolders() const { return m_folders; }

signals:
    // A scan has ended and the sizes are shown.
    void scanFinished();

private slots:
    void onCleanBtnClicked();
    void onCalFileBytesTaskFinished(QString id, QVariant result);

private:
    void initCalFileBytes();
    void onFinished();

    QStringList m_folders;
    QStringList m_pendingTasks;
    int m_finished = 0;
    quint64 m_bytes = 0;
    IconLabelWidget *m_tip = nullptr;
    QCheckBox *m_cookieBox = nullptr;
    QCheckBox *m_fileBox = nullptr;
    QLabel *m_cookieLabel = nullptr;
    QLabel *m_fileLabel = nullptr;
    QPushButton *m_clean = nullptr;
};

#endif // CLEARCACHESETWIDGET_H
