#pragma once

#include <QByteArrayView>
#include <QPixmap>
#include <QString>
#include <optional>
#include <unordered_map>

#include <deque>
#include <string>

namespace qt {

// The pictures of the layouts. A picture is decoded straight to the size it
// is drawn at when it is first drawn; that copy is kept, one for each size it
// is drawn at (in the window and full screen), so a repaint at the same size
// neither decodes nor rescales, and the full-size original never stays in
// memory.
class Pictures {
public:
    // Checks that a picture is stored under name and that its header gives its size; if not, returns a sentence
    // saying so.
    std::optional<QString> load(const std::string& name);
    // The picture scaled to fill size logical pixels at the given device pixel ratio.
    const QPixmap& scaled(const std::string& name, QSize size, qreal ratio);

    static QString resourcePath(const std::string& name);
    // What makes a JPEG stream unfit to show, found without decoding it: a broken header, no size, or a stream cut
    // short.
    static std::optional<QString> problemWith(QByteArrayView bytes);

private:
    struct Copy {
        QSize devicePixels;
        qreal ratio = 0;
        QPixmap scaled;
    };
    // A deque, so that a copy handed out stays where it is when another is made.
    std::unordered_map<std::string, std::deque<Copy>> m_pictures;
};

} // namespace qt
