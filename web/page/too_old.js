// Run only by browsers that know no modules, to say so instead of showing nothing.
var failure = document.getElementById("failure");
failure.textContent = "Tento prohlížeč je příliš starý na simulátor: otevřete stránku v aktuálním prohlížeči.";
failure.hidden = false;
