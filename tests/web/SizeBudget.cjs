// The download budget of the web build: the wasm, its JavaScript and its data file, each
// compressed as a server sends them (gzip), together at most 2 MB.
//   node tests/web/SizeBudget.cjs SITE_DIR
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const kBudget = 2 * 1024 * 1024;
const site = process.argv[2];
let total = 0;
for (const name of ['longveil.wasm', 'longveil.js', 'longveil.data']) {
  const raw = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(raw, { level: 9 }).length;
  total += packed;
  console.log(`${name}: ${(raw.length / 1024).toFixed(0)} KiB, gzip ${(packed / 1024).toFixed(0)} KiB`);
}
const within = total <= kBudget;
console.log(`download: gzip ${(total / 1024).toFixed(0)} KiB of ${kBudget / 1024} KiB (${within ? 'within' : 'OVER'} budget)`);
process.exit(within ? 0 : 1);
