import QtQuick
import BibleKelvora.Core
// The lifeline dialogs of the game screen: open(request) shows the dialog that the request names
// (ScreenRequestKind.AudienceChoice, ComputerPoll or HostCountdown). The host's answer goes to the game's
// logic as an intent, which finishes the request; without a logic (or when the logic has nothing
// to do with it, as a cancelled choice) the request is finished here. A request answered from
// elsewhere (a remote) closes its dialog. Each opening makes a fresh dialog. While one is open
// the game screen's keyboard stands aside (`isOpen`).
Item {
    id: dialogs
    property var logic: null
    readonly property bool isOpen: openCount > 0
    property int openCount: 0

    // The intent that answers a dialog's result, or -1.
    function answerIntent(kind, result) {
        if (kind === ScreenRequestKind.AudienceChoice && result === ScreenAnswer.Computer)
            return HostIntent.AudienceComputer;
        if (kind === ScreenRequestKind.AudienceChoice && result === ScreenAnswer.Human)
            return HostIntent.AudienceHuman;
        if (kind === ScreenRequestKind.ComputerPoll)
            return HostIntent.PollClose;
        if (kind === ScreenRequestKind.HostCountdown)
            return HostIntent.TimerClose;
        return -1;
    }

    function componentFor(kind) {
        switch (kind) {
        case ScreenRequestKind.AudienceChoice: return audienceChoice;
        case ScreenRequestKind.ComputerPoll: return computerPoll;
        case ScreenRequestKind.HostCountdown: return hostCountdown;
        default: return null;
        }
    }

    function propertiesFor(request) {
        const args = request.args || {};
        switch (request.kind) {
        case ScreenRequestKind.ComputerPoll:
            return { "percentages": args.percentages || [] };
        case ScreenRequestKind.HostCountdown:
            return {
                "title": String(args.title || ""),
                "message": String(args.message || ""),
                "seconds": Math.max(0, Math.round(Number(args.seconds) || 0)),
                "logic": dialogs.logic
            };
        default:
            return {};
        }
    }

    // Shows the request's dialog and returns it; a request of another kind is answered with no
    // value at once.
    function open(request) {
        const component = componentFor(request.kind);
        if (!component) {
            console.warn("LifelineDialogs: no dialog for", request.kind);
            request.finish();
            return null;
        }
        const dialog = component.createObject(dialogs, propertiesFor(request));
        if (!dialog) {
            console.warn("LifelineDialogs: could not make the dialog for", request.kind);
            request.finish();
            return null;
        }
        dialogs.openCount += 1;
        answerWatch.createObject(dialog, { "request": request, "dialog": dialog });
        dialog.closed.connect(() => {
            dialogs.openCount -= 1;
            const result = dialog.result; // undefined for the dialogs that answer nothing
            dialog.destroy();
            if (!request || request.isFinished)
                return;
            const intent = dialogs.answerIntent(request.kind, result);
            if (dialogs.logic && intent >= 0 && dialogs.logic.perform(intent) === Refusal.None)
                return;
            if (result === undefined)
                request.finish();
            else
                request.finish(result);
        });
        dialog.open();
        return dialog;
    }

    // Closes a dialog whose request was answered by other means.
    Component {
        id: answerWatch
        QtObject {
            property var request
            property var dialog
            readonly property bool answered: !!request && request.isFinished
            onAnsweredChanged: if (answered && dialog && dialog.opened) dialog.close()
        }
    }

    Component { id: audienceChoice; AudienceChoiceDialog {} }
    Component { id: computerPoll; ComputerPollDialog {} }
    Component { id: hostCountdown; HostTimerDialog {} }
}
