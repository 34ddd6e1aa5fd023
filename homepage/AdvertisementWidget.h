#ifndef ADVERTISEMENTWIDGET_H
#define ADVERTISEMENTWIDGET_H

#include <QWidget>

class ImageViewLabel;
class QPushButton;

// The pop-up advertisement over the home page: the "SY02" carousel in a shadow frame with
// previous and next buttons.
class AdvertisementWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AdvertisementWidget(QWidget *parent = nullptr);

    void refreshAd();
    ImageViewLabel *carousel() const { return m_carousel; }

signals:
    void signalAdvertisementVisible(bool visible);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private slots:
    void onAdvertisementVisible(bool visible);
    void onImageEmpty();
    void onPreviousBtnClicked();
    void onLatterBtnClicked();

private:
    void report(const char *element);

    ImageViewLabel *m_carousel = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    bool m_single = false;
};

#endif // ADVERTISEMENTWIDGET_H
