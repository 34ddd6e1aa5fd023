#ifndef STYLESHEET_H
#define STYLESHEET_H

#include <QPixmap>

// Cuts pictures to the shape of a mask picture.
class StyleSheet
{
public:
    StyleSheet();

    // out gets the mask's size and alpha, showing source stretched to that size where the mask
    // is opaque; fast chooses the quicker, rougher scaling.
    static void
    GetRundedRectImage(const QPixmap &source, QPixmap &out, const QPixmap &mask, bool fast);
};

#endif // STYLESHEET_H
