#ifndef PHOTODROPCOMPONENT_H
#define PHOTODROPCOMPONENT_H

#include <QString>
#include <QWidget>

class QLabel;

// The drop area of the picture picker's local tab: takes one file by drop or file dialog,
// previews it and reports its path; checking and uploading are the picker's work.
class PhotoDropComponent : public QWidget
{
    Q_OBJECT
public:
    explicit PhotoDropComponent(QWidget *parent = nullptr);

    void updateFileLabelPosition();
    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *chooseLabel() const { return m_photonameLabel; }
    QLabel *hintLabel() const { return m_hintLabel; }
    QLabel *previewLabel() const { return m_previewLabel; }

    // Files past these are not decoded for the preview.
    static constexpr qint64 MaxPreviewBytes = 2 * 1024 * 1024;
    static constexpr int MaxPreviewSide = 10000;

signals:
    void signalDropPhotoName(QString filename);

public slots:
    void theFileReceived(const QString &path);
    void initVisible();
    void recvCancel();
    void onPhotoNameLabelClicked(const QString &link);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QLabel *m_iconLabel = nullptr;
    QLabel *m_photonameLabel = nullptr;
    QLabel *m_hintLabel = nullptr;
    QLabel *m_previewLabel = nullptr;
};

#endif // PHOTODROPCOMPONENT_H
