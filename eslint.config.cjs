// ESLint's settings for the tree's JavaScript; tools/lint.sh runs it with the packages of tools/lint/package.json.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

module.exports = [
    { ignores: ['build/**'] },
    js.configs.recommended,
    {
        linterOptions: { reportUnusedDisableDirectives: 'error' },
        rules: {
            eqeqeq: 'error',
            'prefer-const': 'error',
            strict: ['error', 'global'],
        },
    },
    // The page's start, a classic script in the browser, which runs the others.
    {
        files: ['hosts/web/boot.js'],
        languageOptions: { sourceType: 'script', globals: globals.browser },
    },
    // The page's script, a classic script in the browser: it takes the program and the pictures from the page's
    // start, and Emscripten's program after it reads the Module it defines.
    {
        files: ['hosts/web/page.js'],
        languageOptions: {
            sourceType: 'script',
            globals: { ...globals.browser, Boot: 'readonly' },
        },
    },
    // The script of the page's drawing areas and controls, after the page's script, whose Page it extends, and before
    // the program's, whose Module it calls.
    {
        files: ['hosts/web/page-controls.js'],
        languageOptions: {
            sourceType: 'script',
            globals: { ...globals.browser, Page: 'readonly', Module: 'readonly' },
        },
    },
    // The tests and benchmarks of the browser edition run in Node, and hand functions to the page to run there.
    {
        files: ['**/*.cjs'],
        languageOptions: {
            sourceType: 'commonjs',
            globals: {
                ...globals.node,
                ...globals.browser,
                Boot: 'readonly',
                kettenreaktion: 'readonly',
                Module: 'readonly',
                PageControls: 'readonly',
            },
        },
    },
];
