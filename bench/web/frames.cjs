// What the page's benches share: a row of the table bench/run.sh prints, and the script's work for frames of a window
// in the page on the clock the bench advances.
'use strict';

// A missed goal fails the bench, so that bench/run.sh can say so; the table is printed whole all the same.
function row(measure, figure, goal, met) {
    console.log([measure, figure, goal, met === undefined ? '–' : met ? 'met' : 'MISSED'].join('\t'));
    if (met === false) process.exitCode = 1;
}

// The time of each of count frames from the page's present moment: one step of stepMs with the labels it changes,
// the drawing areas painted, and the layout that follows.
function timeFrames(page, stepMs, count) {
    return page.evaluate(
        ({ stepMs, count }) => {
            krTest.drawNow();
            const frames = [];
            for (let i = 0; i < count; ++i) {
                const start = performance.now();
                Module._kr_advance(stepMs);
                krTest.drawNow();
                // Layout of the changed labels belongs to the frame too.
                void document.body.offsetHeight;
                frames.push(performance.now() - start);
            }
            return frames;
        },
        { stepMs, count },
    );
}

// The row of the frames' median, against goalMs, with their maximum.
function frameRow(measure, times, goalMs) {
    const sorted = [...times].sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    row(
        `${measure} (median of ${times.length}; maximum)`,
        `${median.toFixed(2)} ms (${sorted[sorted.length - 1].toFixed(2)} ms)`,
        `< ${goalMs} ms`,
        median < goalMs,
    );
}

module.exports = { row, timeFrames, frameRow };
