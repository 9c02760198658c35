// What every part of the page uses: pixels and colours as styles take them, a text's size with the line height of the
// windows' font, the page's address, the names of the program's numbers, and the one queue of changes for the next
// frame.
'use strict';
/* exported px, rgb, fontStyle, Address, Names, Frames */

// Liberation Sans, as the desktop lays out its lines: ascent, descent and line gap as fractions of the size.
const FontAscent = 0.905;
const FontDescent = 0.212;
const FontLineGap = 0.033;

function px(value) {
    return `${value}px`;
}

function rgb(colour) {
    return `#${colour.toString(16).padStart(6, '0')}`;
}

function lineHeight(fontPx) {
    return Math.round(fontPx * FontAscent) + Math.ceil(fontPx * FontDescent) + Math.round(fontPx * FontLineGap);
}

// A text's size and the height of its lines, as a style takes them.
function fontStyle(fontPx) {
    return { fontSize: px(fontPx), lineHeight: px(lineHeight(fontPx)) };
}

// The page's address, read once: ?lang=CODE, ?experiment with its settings, ?clock=virtual, and ?test, which opens
// the interface for tests and benchmarks.
const Address = (() => {
    const parameters = new URLSearchParams(location.search);
    return {
        has: (name) => parameters.has(name),
        // The value of a parameter, or null.
        get: (name) => parameters.get(name),
        forTests: parameters.has('test'),
    };
})();

// The program's numbers for what it tells the page, such as a menu line's kind or a text's alignment, by their
// names: the program gives each table once at start, in the order of its numbers.
const Names = (() => {
    const tables = {};
    return {
        take(table, names) {
            tables[table] = names;
        },
        of(table, number) {
            return tables[table][number];
        },
    };
})();

// Changes wait for the next animation frame, so that a handler's writes show together; this is the one place that
// asks for a frame.
const Frames = (() => {
    const changes = new Map(); // node, or another key -> the change to apply at the next frame
    const afterChanges = new Map(); // a name -> what to do once the changes are applied, such as moving the focus
    let requested = false;
    let firstMarked = false;
    let waiters = [];
    const afterFirst = [];

    function draw() {
        requested = false;
        for (const [node, apply] of changes) apply(node);
        changes.clear();
        for (const then of afterChanges.values()) then();
        afterChanges.clear();
        if (!firstMarked) {
            firstMarked = true;
            performance.mark('first-frame');
            setTimeout(() => afterFirst.forEach((then) => then()));
        }
        for (const resolve of waiters) resolve();
        waiters = [];
    }

    function request() {
        if (!requested) {
            requested = true;
            requestAnimationFrame(draw);
        }
    }

    return {
        change(node, apply) {
            changes.set(node, apply);
            request();
        },
        // Runs then after this frame's changes; a later call of the same name replaces an earlier one.
        afterChanges(name, then) {
            afterChanges.set(name, then);
            request();
        },
        // Runs then soon after the first frame, or now if that is drawn: for work the first frame does not need.
        afterFirstFrame(then) {
            if (firstMarked) then();
            else afterFirst.push(then);
        },
        // Resolves once every change so far is drawn.
        drawn() {
            return requested ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve();
        },
        // Applies the changes waiting for the next frame at once, for the benchmarks.
        drawNow: draw,
    };
})();
