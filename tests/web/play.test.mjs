// The web build in headless Chromium at a phone's viewport with touch: the welcome screen is drawn
// and a tap starts the level (and lets the sound go), the game plays itself through levels, a
// hidden page stands still and saves, and a reload brings the saved progress back. Any console
// error or uncaught exception on the page fails the run. Screenshots go to build/web-test/.
//
// Needs build/web (scripts/build-web) and Debian's chromium (or CHROMIUM=path).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from '../../scripts/serve-web.mjs';
import { colourCount, decodePng, share } from './png.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.env.KS_WEB_BUILD || join(root, 'build', 'web');
const shots = join(root, 'build', 'web-test');
const k_Viewport = { width: 390, height: 844 };
const k_PixelRatio = 2;
// Generous: a software-drawn page on a two-core machine draws a few frames a second.
const k_Patience = Number(process.env.KS_WEB_TIMEOUT_MS || 240000);

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  throw new Error('no chromium on PATH; set CHROMIUM');
}

// Every message the page logs, and its errors apart.
function watch(page) {
  const log = { lines: [], errors: [] };
  page.on('console', (message) => {
    log.lines.push(message.text());
    if (message.type() === 'error') log.errors.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => log.errors.push(`uncaught: ${error.message}`));
  page.on('crash', () => log.errors.push('the page crashed'));
  return log;
}

const counts = (page) => page.evaluate(() => Object.assign({}, window.Module && Module.ksCounts));
const count = async (page, name) => (await counts(page))[name] || 0;

async function waitFor(page, what, check) {
  const until = Date.now() + k_Patience;
  for (;;) {
    if (await check()) return;
    if (Date.now() > until) throw new Error(`gave up waiting for ${what}; counts ${JSON.stringify(await counts(page))}`);
    await page.waitForTimeout(200);
  }
}

async function framesDrawn(page) {
  return page.evaluate(() => (window.Module && Module.ksFrames ? Module.ksFrames.work.length : 0));
}

async function waitFrames(page, frames) {
  const target = (await framesDrawn(page)) + frames;
  await waitFor(page, `${frames} more frames`, async () => (await framesDrawn(page)) >= target);
}

async function screenshot(page, name) {
  const png = await page.screenshot();
  writeFileSync(join(shots, `${name}.png`), png);
  const image = decodePng(png);
  assert.equal(image.width, k_Viewport.width * k_PixelRatio, 'the screenshot is taken at the pixel ratio');
  return image;
}

// The saved progress as the page's file system holds it, read by SQLite from outside.
async function storedValues(page) {
  const files = await page.evaluate(() => {
    const read = (path) => (Module.FS.analyzePath(path).exists ? Array.from(Module.FS.readFile(path)) : null);
    return { db: read('/data/prefs.db'), wal: read('/data/prefs.db-wal') };
  });
  assert.ok(files.db, 'the store file is in the saved folder');
  const folder = mkdtempSync(join(tmpdir(), 'still-standing-web-'));
  try {
    writeFileSync(join(folder, 'prefs.db'), Buffer.from(files.db));
    if (files.wal) writeFileSync(join(folder, 'prefs.db-wal'), Buffer.from(files.wal));
    const text = execFileSync('sqlite3', ['-separator', '\t', join(folder, 'prefs.db'), 'SELECT key, value FROM prefs'],
      { encoding: 'utf8' });
    return Object.fromEntries(text.trim().split('\n').filter(Boolean).map((line) => line.split('\t')));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

async function syncsSettled(page) {
  return page.evaluate(() => !!(Module.ksStore && !Module.ksStore.busy && !Module.ksStore.again));
}

// The median of the gaps between the page's animation frames over i_Millis.
async function frameGaps(page, millis) {
  return page.evaluate((span) => new Promise((done) => {
    const gaps = [];
    let last = performance.now();
    const end = last + span;
    const step = (now) => {
      gaps.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else done(gaps.sort((a, b) => a - b)[gaps.length >> 1]);
    };
    requestAnimationFrame(step);
  }), millis);
}

const isYellow = (r, g, b) => r > 200 && g > 160 && b < 120;
const isDark = (r, g, b) => r < 110 && g < 110 && b < 130;
const isTileGreen = (r, g, b) => r < 120 && g > 190 && b > 100 && b < 190;

test('the web build plays in headless Chromium', { skip: !existsSync(join(site, 'still-standing.wasm')) && 'no web build' },
  async (t) => {
    mkdirSync(shots, { recursive: true });
    const { server, url } = await serve(site, 0);
    const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
    const browser = await chromium.launch({ executablePath: findChromium(), args });
    const context = await browser.newContext({ viewport: k_Viewport, deviceScaleFactor: k_PixelRatio, isMobile: true,
      hasTouch: true });
    const page = await context.newPage();
    const log = watch(page);
    const metrics = {};
    const noErrors = () => assert.deepEqual(log.errors, [], 'the page logged no error');
    try {
      await t.test('the welcome screen is drawn and a tap starts the level', async () => {
        const opened = Date.now();
        await page.goto(url);
        await waitFor(page, 'the first level to load', async () => (await count(page, 'levelLoaded')) >= 1);
        metrics.firstFrameMs = await page.evaluate(() => Module.ksFrames.first);
        metrics.loadToLevelMs = Date.now() - opened;
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        assert.deepEqual(canvas, [k_Viewport.width * k_PixelRatio, k_Viewport.height * k_PixelRatio],
          'the canvas fills the viewport at the device pixel ratio');
        // The welcome screen fades in over a few seconds of the page's own clock, however slowly a
        // busy machine draws: look until the fade is over, then check the picture.
        let welcome;
        for (let tries = 0; tries < 40; ++tries) {
          await waitFrames(page, 5);
          welcome = await screenshot(page, 'welcome');
          if (share(welcome, 0.25, 0.45, isYellow) > 0.05) break;
        }
        assert.ok(colourCount(welcome) > 200, 'the welcome screen is a picture, not a blank');
        assert.ok(share(welcome, 0.25, 0.45, isYellow) > 0.05, 'the yellow title shows in the upper middle');
        assert.ok(share(welcome, 0.74, 0.86, isDark) > 0.15, 'the dark "tap to start" pill shows near the bottom');

        await page.touchscreen.tap(k_Viewport.width / 2, k_Viewport.height * 0.6);
        await waitFor(page, 'the level to start', async () => (await count(page, 'levelStarted')) >= 1);
        await waitFor(page, 'the sound to start', async () =>
          (await page.evaluate(() => Module.ksAudioState())) === 'running');
        await waitFrames(page, 20);
        const playing = await screenshot(page, 'tapped');
        assert.ok(share(playing, 0.25, 0.45, isYellow) < 0.01, 'the tap took the welcome title away');
        noErrors();
      });

      let before;
      await t.test('the game plays itself through levels', async () => {
        const started = Date.now();
        await page.goto(`${url}?autoplay=1&seed=1`);
        const levelLines = () => log.lines.filter((line) => /^level \d+ /.test(line));
        await waitFor(page, 'the first level to start', async () => (await count(page, 'levelStarted')) >= 1);
        // A round's targets light up green a moment into the level.
        let midLevel;
        for (let tries = 0; tries < 60; ++tries) {
          await waitFrames(page, 5);
          midLevel = await screenshot(page, 'mid-level');
          if (share(midLevel, 0.3, 0.95, isTileGreen) > 0.05) break;
        }
        assert.ok(share(midLevel, 0.3, 0.95, isTileGreen) > 0.05, 'the lit green tiles show');
        assert.ok(colourCount(midLevel) > 200, 'the level is a picture, not a blank');
        assert.ok(share(midLevel, 0.25, 0.45, isYellow) < 0.01, 'no welcome title over the level');
        metrics.workMs = await page.evaluate(() => {
          const work = Module.ksFrames.work.slice().sort((a, b) => a - b);
          return work[work.length >> 1];
        });
        metrics.frameGapMs = await frameGaps(page, 3000);
        await waitFor(page, 'two levels played', async () => levelLines().length >= 2);
        metrics.levels = levelLines();
        metrics.twoLevelsWallMs = Date.now() - started;
        metrics.framesDrawn = await page.evaluate(() => Module.ksFrames.work.length);
        noErrors();
      });

      await t.test('a hidden page stands still and saves the progress', async () => {
        const saved = await page.evaluate(() => Module.ksStore.done);
        await page.evaluate(() => {
          Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
          Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
          document.dispatchEvent(new Event('visibilitychange'));
        });
        assert.equal(await count(page, 'hidden'), 1);
        await waitFor(page, 'the progress to be saved', async () =>
          (await page.evaluate(() => Module.ksStore.done)) > saved && (await syncsSettled(page)));
        const frames = await framesDrawn(page);
        await page.waitForTimeout(1000);
        assert.equal(await framesDrawn(page), frames, 'no frame was played while hidden');
        before = await storedValues(page);
        assert.ok(Number(before.HighScoreLevel) >= 1 && Number(before.GameLaunchCount) === 2, JSON.stringify(before));
        noErrors();
      });

      await t.test('a reload brings the saved progress back', async () => {
        await page.goto(url);
        await waitFor(page, 'the level to load', async () => (await count(page, 'levelLoaded')) >= 1);
        const after = await storedValues(page);
        metrics.storeAfterReload = after;
        for (const [key, value] of Object.entries(before))
          if (key !== 'GameLaunchCount') assert.equal(after[key], value, `${key} came back`);
        assert.equal(Number(after.GameLaunchCount), Number(before.GameLaunchCount) + 1, 'the launch was counted');
        noErrors();
      });
    } finally {
      metrics.transferGzipBytes = transferSize(site);
      console.log(`web metrics: ${JSON.stringify(metrics)}`);
      await browser.close();
      server.close();
    }
  });

// What a browser downloads, compressed as the server sends it.
function transferSize(folder) {
  let total = 0;
  for (const name of ['index.html', 'still-standing.js', 'still-standing.wasm', 'still-standing.data'])
    total += gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;
  return total;
}
