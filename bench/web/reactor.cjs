// The reactor's window in the browser edition, in headless Chromium: the script's work for one frame at its busiest,
// the rods out and the power just below the protection's limit with thousands of neutrons in flight (the model's
// step, the labels and their layout, and painting the core, the legend and the plot), measured in the page on a clock
// the bench advances. Prints rows of "measure, figure, goal, verdict" as bench/run.sh tabulates them.
//   node bench/web/reactor.cjs
'use strict';

const { launch } = require('../../tests/web/browser.cjs');
const { fileUrl } = require('../../tests/web/site.cjs');
const { frameRow, timeFrames } = require('./frames.cjs');

const Query = 'test&reactor&rods=0&seed=1&clock=virtual';
const StepMs = 20;
// The power, in per cent of the nominal, from which on the frames are measured: just below the protection's limit of
// twice the nominal, as the desktop's bench takes its busiest frame.
const BusiestPercent = 194;
const Frames = 15;
const FrameGoalMs = 8;

const scramReasonShown = (page) => page.evaluate(() => !document.querySelector('[data-name="ScramReason"]').hidden);

async function main() {
    const browser = await launch();
    try {
        const page = await browser.context.newPage();
        await page.setViewportSize({ width: 1200, height: 780 });
        await page.goto(`${fileUrl()}?${Query}`);
        await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
        await page.getByRole('button', { name: 'Start', exact: true }).click();
        const neutrons = await page.evaluate(
            ({ stepMs, busiestPercent }) => {
                const text = (name) => document.querySelector(`[data-name="${name}"]`).textContent;
                // Numbers may have their thousands set apart by a space or a point.
                const numbers = (line) => line.replace(/(\d)[\s.](?=\d{3}\b)/gu, '$1').match(/\d+/g) ?? [];
                // "Leistung: … (P % der Nennleistung)" and "Neutronen unterwegs: F schnelle, S langsame".
                while (Number(text('Power').match(/\((\d+)/)[1]) < busiestPercent) Module._kr_advance(stepMs);
                return numbers(text('InFlight')).reduce((sum, n) => sum + Number(n), 0);
            },
            { stepMs: StepMs, busiestPercent: BusiestPercent },
        );
        const times = await timeFrames(page, StepMs, Frames);
        if (await scramReasonShown(page)) throw new Error('the protection tripped while the frames were measured');
        await page.close();
        frameRow(`reactor page: frame at the busiest moment, rods out, ${neutrons} neutrons`, times, FrameGoalMs);
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(`bench: ${error.stack}`);
    process.exit(1);
});
