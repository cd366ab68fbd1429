// The page's side of the game's outside services, and its test hook.
//
// Ads: the game calls Module.quorrinAds.<method>(format, unitId) and hears
// back through quorrin_ad_event(kind, format, detail). A page with an ad
// network replaces this object; this one has none, so every load fails
// (the game then offers what it offers when no ad could be loaded).
Module.quorrinAds = {
  answer: function (kind, format, detail) {
    setTimeout(function () {
      Module.ccall('quorrin_ad_event', null, ['string', 'string', 'string'], [kind, format, detail || '']);
    }, 0);
  },
  initialize: function () { this.answer('ready', 'banner'); },
  load: function (format) { this.answer('failed', format, 'no ad network in the browser'); },
  show: function () {},
  hide: function () {},
  destroy: function () {}
};

Module.quorrinStarted = function () {
  Module.quorrinStartedAt = performance.now();
  // Read-only questions about the running game, for tests and for anyone
  // curious in the console. Points are CSS pixels within the canvas.
  var canvas = Module.canvas;
  var toCss = function (answer) {
    var m = /^(-?[\d.]+) (-?[\d.]+)$/.exec(answer);
    if (!m) return { error: answer };
    var scale = canvas.getBoundingClientRect().width / canvas.width;
    return { x: parseFloat(m[1]) * scale, y: parseFloat(m[2]) * scale };
  };
  window.quorrin = {
    scene: function () { return Module.ccall('quorrin_scene', 'string', [], []); },
    flag: function (key) { return Module.ccall('quorrin_flag', 'number', ['string'], [key]); },
    expect: function (line) { return Module.ccall('quorrin_expect', 'string', ['string'], ['expect ' + line]); },
    where: function (binding) { return toCss(Module.ccall('quorrin_where', 'string', ['string'], [binding])); },
    saves: function () { return { copies: Module.quorrinSaves.copies, pending: Module.quorrinSaves.pending }; }
  };
};
