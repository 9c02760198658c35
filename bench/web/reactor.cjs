// The reactor's window in the browser edition, in headless Chromium: the script's work for one frame at its busiest,
// the rods out and the power just below the protection's limit with thousands of neutrons in flight (the model's
// step, the labels and their layout, and painting the core, the legend and the plot), measured in the page on a clock
// the bench advances. Prints rows of "measure, figure, goal, verdict" as bench/run.sh tabulates them.
//   node bench/web/reactor.cjs
'use strict';

const { launch } = require('../../tests/web/browser.cjs');
const { fileUrl } = require('../../tests/web/site.cjs');

const Query = 'test&reactor&rods=0&seed=1&clock=virtual';
const StepMs = 20;
// The power, in per cent of the nominal, from which on the frames are measured: just below the protection's limit of
// twice the nominal, as the desktop's bench takes its busiest frame.
const BusiestPercent = 194;
const Frames = 15;
const FrameGoalMs = 8;

function row(measure, figure, goal, met) {
    console.log([measure, figure, goal, met === undefined ? '–' : met ? 'met' : 'MISSED'].join('\t'));
    if (met === false) process.exitCode = 1;
}

async function main() {
    const browser = await launch();
    try {
        const page = await browser.context.newPage();
        await page.setViewportSize({ width: 1200, height: 780 });
        await page.goto(`${fileUrl()}?${Query}`);
        await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
        await page.getByRole('button', { name: 'Start', exact: true }).click();
        const measured = await page.evaluate(
            ({ stepMs, busiestPercent, frames }) => {
                const text = (name) => document.querySelector(`[data-name="${name}"]`).textContent;
                // "Leistung: … (P % der Nennleistung)" and "Neutronen unterwegs: F schnelle, S langsame".
                const percent = () => Number(text('Power').match(/\((\d+)/)[1]);
                // Numbers may have their thousands set apart by a space or a point.
                const numbers = (line) => line.replace(/(\d)[\s.](?=\d{3}\b)/gu, '$1').match(/\d+/g) ?? [];
                const inFlight = () => numbers(text('InFlight')).reduce((sum, n) => sum + Number(n), 0);
                while (percent() < busiestPercent) Module._kr_advance(stepMs);
                krTest.drawNow();
                const neutrons = inFlight();
                const times = [];
                for (let i = 0; i < frames; ++i) {
                    const start = performance.now();
                    Module._kr_advance(stepMs);
                    krTest.drawNow();
                    // Layout of the changed labels belongs to the frame too.
                    void document.body.offsetHeight;
                    times.push(performance.now() - start);
                }
                return { neutrons, times, tripped: !document.querySelector('[data-name="ScramReason"]').hidden };
            },
            { stepMs: StepMs, busiestPercent: BusiestPercent, frames: Frames },
        );
        await page.close();
        if (measured.tripped) throw new Error('the protection tripped while the frames were measured');
        const sorted = [...measured.times].sort((a, b) => a - b);
        const median = sorted[Math.floor(sorted.length / 2)];
        row(
            `reactor page: frame at the busiest moment, rods out, ${measured.neutrons} neutrons (median of ` +
                `${sorted.length}; maximum)`,
            `${median.toFixed(2)} ms (${sorted[sorted.length - 1].toFixed(2)} ms)`,
            `< ${FrameGoalMs} ms`,
            median < FrameGoalMs,
        );
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(`bench: ${error.stack}`);
    process.exit(1);
});
