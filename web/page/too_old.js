// Run only by browsers that know no modules, to say so instead of showing the windows, which
// nothing would run.
document.getElementById("Form1").hidden = true;
var failure = document.getElementById("failure");
failure.textContent = "Tento prohlížeč je příliš starý na simulátor: otevřete stránku v aktuálním prohlížeči.";
failure.hidden = false;
