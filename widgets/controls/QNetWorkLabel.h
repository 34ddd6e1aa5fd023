#ifndef QNETWORKLABEL_H
#define QNETWORKLABEL_H

#include "QClickLabel.h"

#include <functional>

class QMovie;

// Shows a server picture known by its URL: downloaded once into the account's "Commodity"
// folder, shown as an animation for a GIF, masked and sized as set. It can offer a delete
// button on hover and, on a click, let the user pick another picture or video.
class QNetWorkLabel : public QClickLabel
{
    Q_OBJECT
public:
    // What a picker returned: accepted, the chosen address and (for a video) its code.
    struct Choice
    {
        bool accepted = false;
        QString url;
        QString code;
    };
    // The picture and video pickers belong to the commodity editor, above the kit; it installs
    // how to run them. Without one a click changes nothing.
    using Chooser = std::function<Choice(bool video)>;
    static void setChooser(Chooser chooser);

    explicit QNetWorkLabel(QWidget *parent = nullptr);
    ~QNetWorkLabel() override;

    void initControl();
    void setLoadImageUrl(const QString &url);
    QString getImageloadUrl() const { return m_url; }
    QString getVideoCode() const { return m_videoCode; }
    bool IsNoExistImage() const { return m_noExist; }
    void setImageFixHeight(int height) { m_fixHeight = height; }
    void setImageFixWidth(int width) { m_fixWidth = width; }
    void setSvaeImageScale(bool scale) { m_scale = scale; }
    void setMaskPixmap(const QString &path) { m_maskPath = path; }
    void setSkipLoadFailImage(bool skip) { m_skipLoadFail = skip; }
    void setCurPixmap(const QPixmap &picture);
    void setSupportChangeImage(bool change, bool isVideo);
    void setSupportDelete(bool support);
    QClickLabel *deleteButton() const { return m_deleteBtn; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalTemp(const QString &path);
    void signalImageClicked();
    void signaldeleteImage();

public slots:
    void onSignalTemp(const QString &path);
    void onImageClicked();
    void onDeleteImage();

private:
    void markNoExist();

    bool m_noExist = false;
    bool m_video = false;
    bool m_scale = false;
    bool m_change = false;
    bool m_delete = false;
    bool m_skipLoadFail = false;
    int m_fixHeight = -1;
    int m_fixWidth = -1;
    QString m_url;
    QString m_videoCode;
    QString m_maskPath;
    QClickLabel *m_deleteBtn = nullptr;
    QMovie *m_movie = nullptr;
};

#endif // QNETWORKLABEL_H
