// The browser edition in headless Chromium: the page's size, bytes transferred up to the first frame, the time from
// navigation to the first frame from a local web server and from file://, and the timers' accuracy and CPU use on
// the page's real clock. Prints rows of "measure, figure, goal, verdict", separated by tabs, as bench/run.sh tabulates them.
//   node bench/web/bench.cjs [RUNS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('../../tests/web/browser.cjs');
const { SiteDir, fileUrl, serve } = require('../../tests/web/site.cjs');
const { row } = require('./frames.cjs');

const Runs = Number(process.argv[2] || 21);
const PageGoal = 400 * 1000;
const BytesGoal = 1000 * 1000;
const FirstFrameGoalMs = 300;
const MedianGoalMs = 2;
const MaximumGoalMs = 10;
const DriftGoalMs = 1;
const DriftTicks = 10;
const CpuGoalPercent = 2;
// Moving an element needs no layout; showing or hiding a text does.
const LayoutsGoalPerWakeUp = 0.5;
// Form1's timers stop themselves 12.8 s after Start, Form2's photograph shows 6.55 s after Start; then a pause.
const Form1RunMs = 13500;
const Form2RunMs = 7200;

function quantile(values, q) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (sorted.length - 1) * q;
    return sorted[Math.floor(at)] + (sorted[Math.ceil(at)] - sorted[Math.floor(at)]) * (at - Math.floor(at));
}

const median = (values) => quantile(values, 0.5);
const ms = (value) => `${value.toFixed(2)} ms`;

// Opens the page uncached in a new tab and returns the time of its first frame since navigation and the bytes
// transferred until then.
async function firstVisit(context, url) {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
    const visit = await page.evaluate(() => {
        const firstFrame = performance.getEntriesByName('first-frame')[0].startTime;
        const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
        const bytes = entries
            .filter((entry) => entry.startTime <= firstFrame)
            .reduce((sum, entry) => sum + entry.transferSize, 0);
        return { firstFrame, bytes };
    });
    await page.close();
    return visit;
}

// The page's main thread since it opened: its processor time and the wall time of its tasks, in seconds, and its
// layouts. A busy machine stretches the wall time of the tasks; their processor time stays.
async function mainThread(session) {
    const { metrics } = await session.send('Performance.getMetrics');
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    return { cpu: value('ThreadTime'), tasks: value('TaskDuration'), layouts: value('LayoutCount') };
}

// One scene on the real clock: Start, a wait through its timeline, and the wake-ups' lateness and the main thread's
// work. The work is counted once the press is made, as the press is the bench's own work over DevTools.
async function runScene(page, session, runMs) {
    const before = await page.evaluate(() => krTest.lateTicks.length);
    await page.getByRole('button', { name: 'Start', exact: true }).click();
    const threadBefore = await mainThread(session);
    const wallBefore = Date.now();
    await page.waitForTimeout(runMs);
    const thread = await mainThread(session);
    const wall = (Date.now() - wallBefore) / 1000;
    const late = (await page.evaluate(() => krTest.lateTicks)).slice(before);
    return {
        late,
        cpuPercent: (100 * (thread.cpu - threadBefore.cpu)) / wall,
        busyPercent: (100 * (thread.tasks - threadBefore.tasks)) / wall,
        layoutsPerWakeUp: (thread.layouts - threadBefore.layouts) / late.length,
    };
}

async function main() {
    const browser = await launch();
    const server = await serve();
    try {
        const served = [];
        const local = [];
        for (let run = 0; run < Runs; ++run) {
            served.push(await firstVisit(browser.context, server.url));
            local.push(await firstVisit(browser.context, fileUrl()));
        }
        const size = fs.statSync(path.join(SiteDir, 'index.html')).size;
        row('Size of the page, index.html', `${(size / 1000).toFixed(1)} kB`, '< 400 kB', size < PageGoal);
        const bytes = served[0].bytes;
        row(
            'Bytes transferred to the first frame (web server)',
            `${(bytes / 1000).toFixed(1)} kB`,
            '< 1 MB',
            bytes < BytesGoal,
        );
        for (const [where, visits] of [
            ['web server', served],
            ['file://', local],
        ]) {
            const times = visits.map((visit) => visit.firstFrame);
            row(
                `Navigation to first frame, ${where} (median of ${Runs}; quartiles)`,
                `${ms(median(times))} (${quantile(times, 0.25).toFixed(1)}–${quantile(times, 0.75).toFixed(1)})`,
                '< 300 ms',
                median(times) < FirstFrameGoalMs,
            );
        }

        const page = await browser.context.newPage();
        const session = await browser.context.newCDPSession(page);
        await session.send('Performance.enable');
        await page.goto(`${server.url}?test`);
        await page.waitForFunction(() => performance.getEntriesByName('first-frame').length > 0);
        const form1 = await runScene(page, session, Form1RunMs);
        await page.getByRole('button', { name: 'Weiter', exact: true }).click();
        const form2 = await runScene(page, session, Form2RunMs);
        await page.getByRole('button', { name: 'Ende', exact: true }).click();
        await page.close();

        const scenes = [form1, form2];
        const abs = scenes.map(({ late }) => late.map(Math.abs));
        const drift = scenes.map(({ late }) => median(late.slice(-DriftTicks)) - median(late.slice(0, DriftTicks)));
        row(
            `Wake-up lateness, median of |late| (Form1; Form2: ${form1.late.length}; ${form2.late.length} wake-ups)`,
            abs.map((values) => ms(median(values))).join(' / '),
            '< 2 ms',
            abs.every((values) => median(values) < MedianGoalMs),
        );
        row(
            'Wake-up lateness, maximum',
            abs.map((values) => ms(Math.max(...values))).join(' / '),
            '< 10 ms',
            abs.every((values) => Math.max(...values) < MaximumGoalMs),
        );
        row(
            'Drift, last 10 wake-ups against the first 10',
            drift.map(ms).join(' / '),
            '|d| < 1 ms',
            drift.every((d) => Math.abs(d) < DriftGoalMs),
        );
        const percents = (values) => values.map((value) => `${value.toFixed(2)} %`).join(' / ');
        row(
            "CPU of the page's main thread: Form1 run / Form2 run",
            percents(scenes.map(({ cpuPercent }) => cpuPercent)),
            '< 2 % of a core',
            scenes.every(({ cpuPercent }) => cpuPercent < CpuGoalPercent),
        );
        row(
            "Page's main thread busy, wall time of its tasks: Form1 run / Form2 run",
            percents(scenes.map(({ busyPercent }) => busyPercent)),
            '–',
        );
        row(
            'Layouts of the page per wake-up: Form1 run / Form2 run',
            scenes.map(({ layoutsPerWakeUp }) => layoutsPerWakeUp.toFixed(2)).join(' / '),
            `< ${LayoutsGoalPerWakeUp}`,
            scenes.every(({ layoutsPerWakeUp }) => layoutsPerWakeUp < LayoutsGoalPerWakeUp),
        );
    } finally {
        await server.close();
        await browser.close();
    }
}

main().catch((error) => {
    console.error(`bench: ${error.stack}`);
    process.exit(1);
});
