// The experiment's window in the browser edition, in headless Chromium: the script's work for one frame at the
// busiest moment of a run of 500 nuclei in the disc and in the ball (the model's step, the labels, and painting the
// three drawing areas), measured in the page on a clock the bench advances; and the slices of a Serie on the page's
// own clock, by which a slice ends. Prints rows of "measure, figure, goal, verdict" as bench/run.sh tabulates them.
//   node bench/web/experiment.cjs
'use strict';

const { launch } = require('../../tests/web/browser.cjs');
const { fileUrl } = require('../../tests/web/site.cjs');
const { frameRow, row, timeFrames } = require('./frames.cjs');

const Queries = {
    disc: 'test&experiment&amount=500&density=1&seed=1&clock=virtual',
    // A seed whose run of the ball takes most of the nuclei.
    ball: 'test&experiment&amount=500&density=1&seed=8&shape=ball&clock=virtual',
};
const StepMs = 20;
// Frames measured on each side of the busiest one.
const Around = 15;
const FrameGoalMs = 8;
// The series' timer ticks every SliceMs; a slice must leave at least half of its interval to the page. A whole series
// ends well within SeriesTimeoutMs.
const SliceMs = 50;
const SliceGoalMs = SliceMs / 2;
const SeriesTimeoutMs = 120000;

async function openExperiment(context, query) {
    const page = await context.newPage();
    await page.setViewportSize({ width: 1200, height: 760 });
    await page.goto(`${fileUrl()}?${query}`);
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    return page;
}

async function main() {
    const browser = await launch();
    try {
        for (const [shape, query] of Object.entries(Queries)) await busiestFrame(browser.context, shape, query);
        await serieSlices(browser.context);
    } finally {
        await browser.close();
    }
}

async function busiestFrame(context, shape, query) {
    // The step with the most neutrons in flight, from the window's own counter.
    let page = await openExperiment(context, query);
    const busiest = await page.evaluate((stepMs) => {
        const inFlight = () => Number(document.querySelector('[data-name="InFlight"]').textContent.match(/\d+/)[0]);
        let step = 0;
        let most = 0;
        let at = 0;
        do {
            Module._kr_advance(stepMs);
            ++step;
            if (inFlight() > most) {
                most = inFlight();
                at = step;
            }
        } while (inFlight() > 0);
        return { at, most };
    }, StepMs);
    await page.close();

    page = await openExperiment(context, query);
    await page.evaluate((ms) => Module._kr_advance(ms), StepMs * (busiest.at - Around - 1));
    const times = await timeFrames(page, StepMs, 2 * Around + 1);
    await page.close();
    frameRow(
        `experiment page: frame at the busiest moment, 500 nuclei of the ${shape}, ${busiest.most} neutrons`,
        times,
        FrameGoalMs,
    );
}

async function serieSlices(context) {
    const page = await context.newPage();
    // On the page's own clock the series' slices run in its timers' callbacks: each callback is timed.
    await page.addInitScript(() => {
        const times = [];
        window.krCallbackTimes = times;
        const setTimer = window.setTimeout;
        window.setTimeout = (callback, ...rest) =>
            setTimer(
                (...args) => {
                    const start = performance.now();
                    try {
                        callback(...args);
                    } finally {
                        times.push(performance.now() - start);
                    }
                },
                ...rest,
            );
    });
    await page.goto(`${fileUrl()}?test&experiment&amount=50&density=1&seed=1`);
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
    const serie = page.getByRole('button', { name: 'Serie', exact: true });
    await page.evaluate(() => {
        window.krCallbackTimes.length = 0;
    });
    await serie.click();
    await page.waitForFunction(() => document.querySelector('[data-name="RunSeries"]').disabled);
    await page.waitForFunction(() => !document.querySelector('[data-name="RunSeries"]').disabled, null, {
        timeout: SeriesTimeoutMs,
    });
    const slices = await page.evaluate(() => window.krCallbackTimes);
    await page.close();
    const longest = Math.max(...slices);
    row(
        `experiment page: Serie at density 1, longest slice (work of all ${slices.length} slices)`,
        `${longest.toFixed(2)} ms (${(slices.reduce((sum, time) => sum + time, 0) / 1000).toFixed(2)} s)`,
        `< ${SliceGoalMs} ms`,
        longest < SliceGoalMs,
    );
}

main().catch((error) => {
    console.error(`bench: ${error.stack}`);
    process.exit(1);
});
