#pragma once

#include "hosts/video/Encoder.h"
#include "hosts/video/VideoRequest.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace video {

// Why an export cannot go on, as one sentence for the user.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& sentence)
        : std::runtime_error(sentence.toStdString())
    {
    }
};

// Where the frames go. Everything is written beside the target under a temporary name and takes the target's
// name only in commit; an output destroyed before that removes what it wrote.
class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    virtual ~Output() = default;

    virtual void write(const QImage& frame) = 0;
    // The frame written last, once more.
    virtual void repeat() = 0;
    virtual void commit() = 0;
    // What the user finds when the export is done: its name and its size in bytes, after commit.
    virtual QString name() const = 0;
    virtual std::int64_t bytes() const = 0;

    // Checks the target and opens the output; throws Failure when the target cannot be written.
    static std::unique_ptr<Output> open(const VideoRequest& request);
};

} // namespace video
