#ifndef IMAGEVIEWLABEL_H
#define IMAGEVIEWLABEL_H

#include <QJsonArray>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QVariantAnimation;

// The picture carousel of an advertising position: queries its pictures, caches them in the
// account's folder, slides between them every 5 s and opens a picture's link when clicked.
class ImageViewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ImageViewLabel(QWidget *parent = nullptr);

    void initHomeImageBanner(const QString &positionCode);
    void openHomeImageBanner(const QJsonArray &positions);
    void initParameter();
    void addImage(const QList<QString> &files);
    int getImageCount() const { return m_indicators.size(); }
    void onPreviousPage();
    void onNextPage();
    bool isFirstImage() const { return m_current == 0; }
    bool isLastImage() const { return m_current == m_indicators.size() - 1; }
    void setCloseBtnVisible(bool visible);
    void startPlayImage(int msec);
    void switchCursor();
    QPixmap getIndexPixmap(int index) const;

    int currentIndex() const { return m_current; }
    QStringList imageFiles() const { return m_files; }
    QStringList links() const { return m_links; }
    // What stands in place of the pictures when none could be saved; empty otherwise.
    QString saveFailure() const { return m_saveFailure; }
    QString positionCode() const { return m_position; }
    QTimer *playTimer() { return &m_playTimer; }
    // The cache file of a picture URL in the account's picture folder.
    static QString cachePath(const QString &url);

signals:
    void signalImageviewVisible(bool visible);
    void signalImageEmpty();
    // No picture of the batch could be saved: the carousel shows the text in their place.
    void signalPicturesNotSaved(const QString &text);
    void signalAddImage();
    void signalPlayImage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onbuttonClicked(int index);
    void onImagevalueChanged(QVariant value);
    void onImageShowTimeOut();
    void onAddImage();

private:
    void pictureReply(const QByteArray &data);
    void switchTo(int target);
    void pictureDone(const QString &batch,
                     int index,
                     const QString &partPath,
                     const QString &finalPath,
                     const QString &colour,
                     const QString &link,
                     int total);
    void report(const QString &element);

    QString m_position;
    QString m_key;
    QStringList m_files;
    QStringList m_links;
    QStringList m_colours;
    QString m_saveFailure;
    QString m_batchSaveFailure;
    QList<int> m_positions;
    int m_completed = 0;
    int m_current = 0;
    int m_previous = 0;
    int m_offset = 0;
    bool m_backward = true;
    QTimer m_playTimer;
    QVariantAnimation *m_animation = nullptr;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_stripLayout = nullptr;
    QList<QPushButton *> m_indicators;
    QButtonGroup *m_group = nullptr;
    QPushButton *m_close = nullptr;
};

#endif // IMAGEVIEWLABEL_H
