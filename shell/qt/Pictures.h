#pragma once

#include <optional>
#include <unordered_map>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <string>

namespace shell {

// The pictures of the layouts, decoded once at start-up. A picture is scaled
// once for each size it is drawn at, not at every repaint.
class Pictures {
public:
    // Decodes the picture stored under name; on failure returns a sentence saying why.
    std::optional<QString> load(const std::string& name);
    bool has(const std::string& name) const { return m_pictures.contains(name); }
    // The picture scaled to fill size logical pixels at the given device pixel ratio.
    const QPixmap& scaled(const std::string& name, QSize size, qreal ratio);

    static QString resourcePath(const std::string& name);

private:
    struct Picture {
        QImage original;
        QPixmap scaled;
    };
    std::unordered_map<std::string, Picture> m_pictures;
};

} // namespace shell
