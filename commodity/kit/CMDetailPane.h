#ifndef CMDETAILPANE_H
#define CMDETAILPANE_H

#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

// The detail editor below the goods manager's list, as the manager drives it. The editor's pane
// derives from it and installs how it is built (GoodsPageHooks::setDetailPaneFactory).
class CMDetailPane : public QWidget
{
    Q_OBJECT
public:
    explicit CMDetailPane(QWidget *parent = nullptr);

    // The manager's upload button, which saves the open product.
    virtual void setUploadBtn(QPushButton *button) = 0;
    // Folds the pane to its tab row.
    virtual void trigMinBtnClicked() = 0;
    // Before the page that holds the pane closes, or the program ends: an unsent edit gets the
    // question of a change of product. False keeps the page open (its upload has started, or a
    // question of the pane is still open).
    virtual bool mayLeave() { return true; }
    // Before a run that writes the server's values over the list (a download): an unsent edit
    // gets the same question first. True: the run may start now; with 否 the edit stays on
    // screen with the copy it was made from, and its 上传 still asks about a change made
    // elsewhere. False: 是 uploads the edit and goOn runs once the server took it (not at all
    // when it did not), or a question of the pane is still open.
    virtual bool mayRun(const std::function<void()> &goOn)
    {
        Q_UNUSED(goOn)
        return true;
    }
    // A run that empties the list (下载全部商品) starts after mayLeave() let it: an unsent edit the
    // merchant chose not to upload is dropped now, so that the emptied list asks nothing.
    virtual void dropUnsentEdit() { }

public slots:
    // The product chosen in the list; false keeps the list on the row it had.
    virtual bool onProductCodeTriggered(QString cmcode, bool bIsFailedProduct) = 0;
    // The list above holds no row.
    virtual void showNoProduct() = 0;

signals:
    // The list brings its current row into view.
    void signalScrolltoItem();
};

#endif // CMDETAILPANE_H
