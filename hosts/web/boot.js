// The page's start. Its scripts and the program's WebAssembly come deflated (base64 of gzip, in #packed), as the
// largest parts of the page that compress; the browser inflates them itself. The WebAssembly compiles and the fonts
// load while the scripts run, and the program takes both from Boot. The pictures come last in the page and are read
// only when asked.
'use strict';
/* exported Boot */

const Boot = (() => {
    function bytes(base64) {
        return Uint8Array.fromBase64
            ? Uint8Array.fromBase64(base64)
            : Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    }

    function inflated(base64, mediaType) {
        const stream = new Response(bytes(base64)).body.pipeThrough(new DecompressionStream('gzip'));
        return new Response(stream, { headers: { 'Content-Type': mediaType } });
    }

    // The windows' font, in the two weights they use, loads while the rest inflates and compiles; should it fail,
    // the program starts all the same.
    const fonts = Promise.allSettled(
        ['400', '700'].map((weight) => document.fonts.load(`${weight} 16px "Liberation Sans"`)),
    );
    const packed = JSON.parse(document.getElementById('packed').textContent);
    const program = WebAssembly.compileStreaming(inflated(packed.webAssembly, 'application/wasm'));
    inflated(packed.scripts, 'application/json')
        .json()
        .then((scripts) => {
            for (const text of scripts) {
                const script = document.createElement('script');
                script.textContent = text;
                document.body.append(script);
            }
        });
    const parsed = new Promise((resolve) => {
        if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', resolve);
        else resolve();
    });

    return {
        fonts,
        // The compiled program, instantiated by the program's own script with the imports it gives.
        instantiate(imports) {
            return program.then((module) => WebAssembly.instantiate(module, imports));
        },
        // A picture of the page by its name, as an address an image can show.
        picture(name) {
            return parsed.then(() => JSON.parse(document.getElementById('pictures').textContent)[name]);
        },
    };
})();
