// SPDX-FileCopyrightText: 2026 Ordavex developers <dev@ordavex.example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"
#include "accessiblefields.h"
#include "accessibleform.h"
#include "barmarks.h"
#include "barpainter.h"
#include "briefmessage.h"
#include "delaycontrol.h"
#include "framelimiter.h"
#include "keysheet.h"
#include "mutecontrol.h"
#include "ordercontrol.h"
#include "pacedtimer.h"
#include "pausecontrol.h"
#include "rowreader.h"
#include "shortsound.h"
#include "soundrecovery.h"
#include "studyview.h"
#include "ui_mainwindow.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

// The order of the steps below matters. Objects given the view, the log or the timers are built
// once those exist, and the callbacks are set before anything can call them.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_Ordavex)
    , scene(new QGraphicsScene(this))
    , sortTimer(new PacedTimer(this))
    , finishTimer(new PacedTimer(this))
    , soundAvailable(quietAudioLibrary())
{
    deviceOpening.end();
    // Before the form: building it may already ask for its widgets'
    // accessible interfaces.
    installAccessibleFields();
    RowReader::installAccessibleInterface();
    ui->setupUi(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The form is edited with Qt versions that lack the accent role.
    QPalette framePalette = ui->topFrame->palette();
    // Set on topFrame, the accent brushes reach its child widgets as the palette passes down to
    // them.
    framePalette.setBrush(QPalette::Active, QPalette::Accent, QBrush(QColor(Qt::black)));
    framePalette.setBrush(QPalette::Inactive, QPalette::Accent, QBrush(QColor(Qt::black)));
    framePalette.setBrush(QPalette::Disabled, QPalette::Accent, QBrush(QColor(0x202020)));
    ui->topFrame->setPalette(framePalette);
#endif
    // The bars never move, they only change height: an index of where items
    // lie is of no use to the view, and the default one re-filed a bar at
    // every setRect, at a cost that grew with the number of bars.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    ui->sortGraphicView->setScene(scene);
    frameLimiter = new FrameLimiter(ui->sortGraphicView);
    barPainter = new BarPainter(ui->sortGraphicView, items);
    accessibleForm = new AccessibleForm(ui, this, &announcer);
    // sortTimer is held as a QTimer; the cast reaches the PacedTimer built above, to set its
    // watcher.
    static_cast<PacedTimer *>(sortTimer)->setWatcher(&stepHistory);
    delayControl = new DelayControl(this);
    muteControl = new MuteControl(this);
    // The first callback starts the tone if it is not already playing. The second stops it only if
    // no run and no end sweep still need it.
    shortSound = new ShortSound(
        this,
        [this] {
            if (tone.getStatus() != sf::Sound::Playing)
                tone.play();
        },
        [this] {
            if (!sortTimer->isActive() && !finishTimer->isActive())
                tone.stop();
        });
    pauseControl = new PauseControl(this, &announcer, &stepLog, &stepHistory);
    // A shuffle also runs sortTimer, so shuffling rules out a pause.
    pauseControl->canPause = [this] { return sortTimer->isActive() && !shuffling; };
    pauseControl->hold = [this](bool held) { holdRun(held); };
    pauseControl->step = [this] {
        runStep();
        // The last step starts the end sweep, which sounds on its own.
        if (!finishTimer->isActive())
            return true;
        if (tone.getStatus() != sf::Sound::Playing)
            tone.play();
        return false;
    };
    pauseControl->showStep = [this] {
        showSwapCount();
        shortSound->start();
    };
    rowReader = new RowReader(ui->sortGraphicView, values, barPainter, &announcer);
    // The row counts as still only when neither a shuffle nor sortTimer is moving the bars.
    rowReader->rowStill = [this] { return !shuffling && !sortTimer->isActive(); };
    rowReader->sound = [this](int value) {
        // The end sweep has the tone: the bar is only told.
        if (finishTimer->isActive())
            return;
        updateFrequency(value, int(itemCount));
        shortSound->start();
    };
    rowReader->summary = [this] { return runSummary(); };
    // Built after frameLimiter, which it is given. barPainter asks it for marks through the two
    // callbacks below.
    barMarks = std::make_unique<BarMarks>(items, frameLimiter);
    barPainter->anyMarked = [this] { return !barMarks->isEmpty(); };
    barPainter->marked = [this](qsizetype slot) { return barMarks->contains(slot); };
    studyView =
        new StudyView(this, ui->stepNumberLabel, ui->leaveLabel, &stepLog, barMarks.get(), &announcer);
    studyView->exchanges = [this] { return swapCount; };
    studyView->sorting = [this] { return sortTimer->isActive() && !shuffling; };
    studyView->sound = [this](int value) {
        stepHistory.retuning();
        updateFrequency(value, int(itemCount));
    };
    // The message's parent is the view, so it shows centred over the bars. The OrderControl is
    // parented to the window and kept by no member.
    new OrderControl(this, shuffleOrder, announcer, new BriefMessage(ui->sortGraphicView));
    keySheet = new KeySheet(this, announcer);

    connect(finishTimer, &QTimer::timeout, this, &MainWindow::playSmoothEndSound);
    connect(ui->velmoButton, &QPushButton::clicked, this, &MainWindow::openLink);

    // The combo box lists the names in this order. Entry k of algorithmNames and entry k of
    // algorithms must be the same sort.
    algorithmNames = {"Quick Sort",    "Merge Sort",  "Radix Sort",     "Heap Sort",      "Shell Sort",
                      "Exchange Sort", "Bubble Sort", "Insertion Sort", "Selection Sort", "Stalin Sort"};
    for (const QString &name : std::as_const(algorithmNames))
        ui->sortingMethodsComboBox->insertItem(ui->sortingMethodsComboBox->count(), QIcon(), name);

    algorithms = {[this] { QuickSort(); },  [this] { MergeSort(); },     [this] { RadixSort(); },
                  [this] { HeapSort(); },   [this] { ShellSort(); },     [this] { ExchangeSort(); },
                  [this] { BubbleSort(); }, [this] { InsertionSort(); }, [this] { SelectionSort(); },
                  [this] { StalinSort(); }};

    // One second of sine at maxFrequency × 0.5, 500 Hz with the defaults. The tone loops it.
    const std::vector<sf::Int16> samples = generateSineWaveSound(maxFrequency * 0.5f, 1.0f);
    {
        // Without a device, loading the buffer tries to open one again.
        const StandardErrorDiversion deviceOpeningAgain;
        // Mono, at toneSampleRate.
        toneBuffer.loadFromSamples(samples.data(), samples.size(), 1, toneSampleRate);
    }
    tone.setBuffer(toneBuffer);
    tone.setVolume(toneVolume);
    tone.setLoop(true);
    reportSoundState();
    soundRecovery = new SoundRecovery(this, tone, toneBuffer, toneSampleRate, &announcer, soundAvailable);
    // These callbacks let a reopened device resume the tone as it was: wanted while anything
    // sounds, at the last pitch, and silent if muted.
    soundRecovery->toneWanted = [this] {
        return sortTimer->isActive() || finishTimer->isActive() || shortSound->isSounding();
    };
    soundRecovery->tonePitch = [this] { return tonePitch; };
    soundRecovery->toneVolume = [this] { return muteControl->isMuted() ? 0.0f : toneVolume; };
}

MainWindow::~MainWindow()
{
    stepLog.changed = nullptr; // the study view goes before the log
    delete ui;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The layout and the bars are built once, at the first resize, when the window's size is
    // known. Later resizes keep them.
    if (layoutDone)
        return;
    layoutDone = true;
    setUIDimension();
    initializeData();
    // Reading the scene's extent brings the view's scroll position up to
    // date at once: on Wayland this event comes from the compositor, and the
    // first frame is painted before the scene's queued update would do it.
    ui->sortGraphicView->sceneRect();
}

void MainWindow::setUIDimension()
{
    windowWidth = width();
    windowHeight = height();
    // For example, a 1280 × 800 window gives w = 1270 and h = 675. With 1500 bars, barWidth = 1265
    // / 1500 ≈ 0.84 and barUnitHeight = 670 / 1500 ≈ 0.45.
    const float w = float(windowWidth - margin);
    const float h = float(windowHeight - topBarHeight - margin - 15);
    barWidth = (w - float(margin / 2)) / itemCount;
    barUnitHeight = (h - float(margin / 2)) / itemCount;

    // Looked up by object name; findChild returns null for a name the form lacks.
    auto *view = findChild<QGraphicsView *>("sortGraphicView");
    auto *frame = findChild<QFrame *>("topFrame");
    auto *logoButton = findChild<QPushButton *>("velmoButton");
    auto *startButton = findChild<QPushButton *>("startSortingButton");
    auto *resetButton = findChild<QPushButton *>("resetButton");
    auto *itemNumberEdit = findChild<QLineEdit *>("itemNumberLineEdit");
    auto *delayEdit = findChild<QLineEdit *>("delayLineEdit");
    auto *itemNumberLabel = findChild<QLabel *>("itemNumberLabel");
    auto *delayLabel = findChild<QLabel *>("delayLabel");
    auto *methodsLabel = findChild<QLabel *>("sortingMethodsLabel");
    auto *methodsBox = findChild<QComboBox *>("sortingMethodsComboBox");
    auto *stepLabel = findChild<QLabel *>("stepNumberLabel");
    auto *leaveLabel = findChild<QLabel *>("leaveLabel");

    view->setFixedSize(int(w), int(h));
    // With the defaults the view's top is at 100 + 5 − 7 = 98.
    view->move(margin / 2, topBarHeight + margin / 2 - 7);
    frame->move(0, 0);
    frame->resize(windowWidth, topBarHeight);

    logoButton->setIcon(QIcon(":/res/velmoLogo.png"));
    logoButton->setIconSize(QSize(30, 30));
    logoButton->move(-3, 0);
    logoButton->resize(30, 30);

    startButton->move(40, 17);
    resetButton->move(170, 27);
    itemNumberLabel->move(350, 18);
    itemNumberEdit->move(533, 15);
    delayLabel->move(350, 56);
    delayEdit->move(557, 53);
    methodsLabel->move(755, 2);
    methodsBox->move(700, 40);
    stepLabel->move(1020, 17);

    stepLabel->setText("Nombre d'échanges : \n...");
    leaveLabel->move(windowWidth - 135, 0);
    // The default count, 1500, is shown as "1500".
    itemNumberEdit->setText(QString("%1").arg(double(itemCount)));
    delayEdit->setText(QString("%1").arg(defaultDelay));
    // Each validator is parented to its edit, which deletes it.
    itemNumberEdit->setValidator(new QDoubleValidator(itemNumberEdit));
    delayEdit->setValidator(new QDoubleValidator(delayEdit));

    // Connected here, on the one layout, so each signal is connected once.
    connect(methodsBox, &QComboBox::currentIndexChanged, this, &MainWindow::onComboBoxIndexChanged);
    connect(resetButton, &QPushButton::clicked, this, &MainWindow::reset);
    connect(startButton, &QPushButton::clicked, this, &MainWindow::startSorting);
}
