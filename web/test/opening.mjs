// Plays the browser build's opening in headless Chromium, as a player taps
// it: splash, title, new game, story 0 (its log opened by key and wheel)
// and the first tutorial; then starts the browser again on the same profile
// and sees the progress kept.
// Any console error, page error or failed request fails the run.
//
// Taps are mouse clicks, except two that are touches.
//
//   node opening.mjs SITE_DIR OUT_DIR
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm, mkdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) throw new Error('usage: node opening.mjs SITE_DIR OUT_DIR');
await mkdir(outDir, { recursive: true });

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };
const server = createServer(async (req, res) => {
  const name = new URL(req.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
  const file = path.join(siteDir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

const profile = await mkdtemp(path.join(tmpdir(), 'quorrin-profile-'));
const problems = [];
let step = 'start';
const log = (text) => console.log(`[${(performance.now() / 1000).toFixed(1)} s] ${text}`);

async function openGame() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    '--window-size=540,960'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: profile, args, defaultViewport: { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true } });
  const page = await browser.newPage();
  let firstFrame = null;
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') problems.push(`console error during ${step}: ${text}`);
    const ff = /quorrin: first frame at (\d+) ms/.exec(text);
    if (ff) firstFrame = Number(ff[1]);
  });
  page.on('pageerror', (e) => problems.push(`page error during ${step}: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed during ${step}: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()} during ${step}: ${r.url()}`); });
  await page.goto(url, { waitUntil: 'load' });
  await until('the first frame', async () => firstFrame !== null, 60);
  log(`first frame at ${firstFrame} ms after navigation`);
  return { browser, page, firstFrame };
}

function check() {
  if (problems.length) throw new Error(problems.join('\n'));
}

async function until(what, test, seconds) {
  const end = performance.now() + seconds * 1000;
  for (;;) {
    check();
    if (await test()) return;
    if (performance.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what} (during ${step})`);
    await new Promise((ok) => setTimeout(ok, 50));
  }
}

const scene = (page) => page.evaluate(() => window.quorrin ? window.quorrin.scene() : '');
const flag = (page, key) => page.evaluate((k) => window.quorrin.flag(k), key);

async function expectGame(page, line) {
  const answer = await page.evaluate((l) => window.quorrin.expect(l), line);
  if (answer !== 'ok') throw new Error(`expect ${line}: ${answer} (during ${step})`);
}

// Clicks (or touches) the shown object bound to PATH.Operation where the
// page shows it.
async function tap(page, binding, how = 'mouse') {
  const at = await page.evaluate((s) => {
    const p = window.quorrin.where(s);
    const r = document.getElementById('canvas').getBoundingClientRect();
    return p.error ? p : { x: r.left + p.x, y: r.top + p.y };
  }, binding);
  if (at.error) return at.error;
  if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
  return null;
}

async function tapWhenShown(page, binding, how = 'mouse', seconds = 10) {
  let why = null;
  await until(`${binding} to take a tap`, async () => (why = await tap(page, binding, how)) === null, seconds).catch((e) => {
    throw new Error(`${e.message}; last answer: ${why}`);
  });
}

const results = {};
try {
  step = 'first launch';
  let { browser, page, firstFrame } = await openGame();
  results.firstFrameMs = firstFrame;
  const first = await scene(page);
  if (first !== 'SplashScene' && first !== 'TitleScene') throw new Error(`launch shows ${first}`);

  step = 'title';
  await until('the title', async () => (await scene(page)) === 'TitleScene', 10);
  await expectGame(page, 'visible TitleManager.continueBtn');
  if ((await flag(page, 'STORY_WATCH_KEY_00')) !== 0) throw new Error('a fresh profile already has progress');
  await page.screenshot({ path: path.join(outDir, 'title.png') });

  step = 'new game';
  await tapWhenShown(page, 'TitleManager.SelectNewGame');
  await until('stage 1', async () => (await scene(page)) === 'Stage01Scene', 10);
  await until('story 0', async () => (await page.evaluate(() => window.quorrin.expect('story story:0'))) === 'ok', 10);
  await page.screenshot({ path: path.join(outDir, 'story0.png') });

  // Keys and the wheel reach the game as on the desktop: Up and the wheel
  // open the story's log, Esc closes it.
  step = 'the story log';
  await until('the first line', async () => (await page.evaluate(() => window.quorrin.expect('visible StoryView.tap_mark'))) === 'ok', 15);
  const shows = (line) => until(line, async () => (await page.evaluate((l) => window.quorrin.expect(l), line)) === 'ok', 5);
  await page.keyboard.press('ArrowUp');
  await shows('visible StoryView.backlog');
  await page.keyboard.press('Escape');
  await shows('hidden StoryView.backlog');
  const middle = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.move(middle.x, middle.y);
  await page.mouse.wheel({ deltaY: -120 });
  await shows('visible StoryView.backlog');
  await page.keyboard.press('Escape');
  await shows('hidden StoryView.backlog');

  step = 'story 0';
  let taps = 0;
  await until('story 0 to end', async () => {
    if ((await page.evaluate(() => window.quorrin.expect('story none'))) === 'ok') return true;
    if ((await tap(page, 'StoryView.Tap')) === null) ++taps;
    await new Promise((ok) => setTimeout(ok, 120));
    return false;
  }, 180);
  log(`story 0 read with ${taps} taps`);

  step = 'first tutorial';
  await until('the first tutorial', async () =>
    (await page.evaluate(() => window.quorrin.expect('visible Stage01Scene.tutorial[0].Base'))) === 'ok', 10);
  if ((await flag(page, 'TUTO_01')) !== 1) throw new Error('TUTO_01 is not set while the first tutorial shows');
  await page.screenshot({ path: path.join(outDir, 'tutorial.png') });
  await tapWhenShown(page, 'Stage01Scene.tutorial[0].Hide', 'touch');
  await until('the tutorial to close', async () =>
    (await page.evaluate(() => window.quorrin.expect('hidden Stage01Scene.tutorial[0].Base'))) === 'ok', 10);
  if ((await flag(page, 'STORY_WATCH_KEY_00')) !== 1) throw new Error('story 0 is not marked watched');
  await page.screenshot({ path: path.join(outDir, 'stage1.png') });

  step = 'saving';
  await until('the save to reach IndexedDB', async () => {
    const s = await page.evaluate(() => window.quorrin.saves());
    return s.copies > 0 && !s.pending;
  }, 10);
  await browser.close();

  step = 'second launch';
  ({ browser, page, firstFrame } = await openGame());
  results.secondFirstFrameMs = firstFrame;
  await until('the title', async () => (await scene(page)) === 'TitleScene', 10);
  for (const key of ['STORY_WATCH_KEY_00', 'TUTO_01'])
    if ((await flag(page, key)) !== 1) throw new Error(`${key} was not kept across browser sessions`);
  await page.screenshot({ path: path.join(outDir, 'title-again.png') });
  // Continue is live only with progress: it leads to the stage select.
  await tapWhenShown(page, 'TitleManager.SelectContinue', 'touch');
  await until('the stage select', async () => (await scene(page)) === 'StageSelectScene', 10);
  check();
  await browser.close();
  console.log(`web opening: first frame ${results.firstFrameMs} ms, again ${results.secondFirstFrameMs} ms`);
  console.log('1 passed, 0 failed');
} catch (e) {
  console.error(`web opening failed: ${e.message}`);
  console.log('0 passed, 1 failed');
  process.exitCode = 1;
} finally {
  server.close();
  await rm(profile, { recursive: true, force: true });
  process.exit(process.exitCode || 0);
}
