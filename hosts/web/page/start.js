// The program's start, after the page's scripts: it waits for the fonts, so its first frame already draws and
// breaks its texts in Liberation Sans, and its WebAssembly is compiled by the page's start. The program's own
// script, which comes next, reads the Module defined here.
'use strict';
/* global Address, Boot, Frames */
/* exported Module */

var Module = {
    instantiateWasm(imports, receive) {
        Boot.instantiate(imports).then((instance) => receive(instance));
        return {};
    },
    preRun: [
        () => {
            Module.addRunDependency('fonts');
            Boot.fonts.then(() => Module.removeRunDependency('fonts'));
        },
    ],
};

// The one interface for tests and benchmarks, there only when the page is opened with ?test: advance a virtual
// clock (?clock=virtual) and wait for the frame it draws, draw at once, and read how late each tick's wake-up came.
if (Address.forTests) {
    window.krTest = {
        advance(ms) {
            Module._kr_advance(ms);
            return Frames.drawn();
        },
        drawn: () => Frames.drawn(),
        drawNow: () => Frames.drawNow(),
        // How late each tick's wake-up came on the real clock, in ms.
        lateTicks: [],
    };
}
